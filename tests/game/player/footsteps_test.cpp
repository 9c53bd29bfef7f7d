// Footsteps: the loop plays while the body moves on the ground and pauses
// when it stands still or leaves the ground.
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "player_world.h"

namespace playertest {
namespace {

// Walks, stops and jumps a player whose audio source runs on a null backend, and checks which clip
// is set and whether it plays. The audio system has to exist before the clips are looked up, and
// the clips are handed over while the player is being set up. Half a second then lets the body
// settle on the floor.
class FootstepsTest : public PlayerWorld {
 protected:
  FootstepsTest() {
    context.WithAudio(std::make_unique<engine::AudioSystem>(
        std::make_unique<engine::NullAudioBackend>(),
        engine::ClipLibrary::Load(SALVO_SOURCE_DIR "/content/sounds.json")));
    walking = engine::AudioSystem::Get().FindClip("footstep_sand");
    running = engine::AudioSystem::Get().FindClip("footstep_snow");
    Floor();
    Player({}, [this](FpsControllerVarnok& c) {
      c.walkingSound = walking;
      c.runningSound = running;
    });
    Seconds(0.5);
  }
  AudioSource& steps() { return *player().GetComponent<AudioSource>(); }

  AudioClip* walking = nullptr;
  AudioClip* running = nullptr;
};

TEST_F(FootstepsTest, TheWalkingLoopIsReadyAtStart) {
  EXPECT_EQ(steps().clip, walking);
  EXPECT_TRUE(steps().loop);
  EXPECT_FALSE(steps().isPlaying()) << "standing still";
}

TEST_F(FootstepsTest, StepsPauseWhenTheBodyStopsAndResumeWhenItMovesAgain) {
  Stick(0.0f, 1.0f);
  Seconds(0.3);
  EXPECT_TRUE(steps().isPlaying());
  EXPECT_EQ(steps().clip, walking);

  Stick(0.0f, 0.0f);
  // The body eases out after the stick is released, so the wait covers that tail as well.
  Seconds(0.6);
  EXPECT_FALSE(steps().isPlaying());

  Stick(0.0f, 1.0f);
  HoldRun(true);
  Seconds(0.3);
  EXPECT_TRUE(steps().isPlaying());
  EXPECT_EQ(steps().clip, running);
}

TEST_F(FootstepsTest, StepsPauseInTheAirAndResumeOnLanding) {
  Stick(0.0f, 1.0f);
  Seconds(0.3);
  ASSERT_TRUE(steps().isPlaying());
  // The stick stays forward through the jump, so the pause comes from leaving the ground and not
  // from stopping.
  PressJump();
  Frames(3);
  EXPECT_FALSE(steps().isPlaying()) << "off the ground while still moving";
  Seconds(1.5);
  EXPECT_TRUE(steps().isPlaying());
}

}  // namespace
}  // namespace playertest
