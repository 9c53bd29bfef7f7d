// An audio track sounds its clips on the bound source as play reaches them,
// at the source's volume times the clip's weight.
#include "timeline_test_support.h"

#include "engine/audio/audio_system.h"
#include "platform/audio.h"

namespace timelinetest {
namespace {

class AudioTrackTest : public TimelineTest {
 protected:
  AudioTrackTest()
      : director(Director(Timeline(R"({"duration": 3, "tracks": [{"name": "Radio", "type": "audio",
            "clips": [{"start": 0.5, "duration": 1, "easeIn": 0.5, "sound": "tone"}]}]})"))),
        source(Object("Radio").AddComponent<AudioSource>()) {
    source.volume = 0.8f;
    source.clip = engine::AudioSystem::Get().FindClip("blip");
    Bind(director, "Radio", source.gameObject());
  }

  PlayableDirector& director;
  AudioSource& source;
};

TEST_F(AudioTrackTest, TheSoundPlaysDuringItsClipAtTheClipsWeight) {
  director.Play();
  Frames(25);
  EXPECT_FALSE(source.isPlaying());
  Frames(20);  // 0.75 s: halfway up the ease in
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip, engine::AudioSystem::Get().FindClip("tone"));
  EXPECT_NEAR(source.volume, 0.4f, 1e-3);
  Frames(50);  // 1.58 s: the clip is over, its 2 s sound cut short
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.volume, 0.8f);
  EXPECT_EQ(source.clip, engine::AudioSystem::Get().FindClip("blip"));
}

TEST_F(AudioTrackTest, AJumpIntoTheClipStartsNoSound) {
  director.Play();
  director.setTime(1.0);
  Frames(5);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTrackTest, StoppingTheDirectorSilencesTheSource) {
  director.Play();
  Frames(45);
  ASSERT_TRUE(source.isPlaying());
  director.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.volume, 0.8f);
}

// Content is checked when it loads; a binding made at run time is checked as the play begins.
TEST_F(AudioTrackTest, ABindingAtRunTimeToAnObjectWithoutASourceWarnsAndDoesNothing) {
  Bind(director, "Radio", Object("Crate"));
  director.Play();
  Frames(50);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_THAT(log.warnings(), ::testing::ElementsAre("Timeline track 'Radio' is bound to 'Crate', which lacks what "
                                                     "the track drives; the track does nothing"));
}

}  // namespace
}  // namespace timelinetest
