// The audio source's rules on the in-memory back-end, driven by whole frames
// of the engine loop so the timings are exact.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"
#include "platform/audio.h"
#include "platform/game_object.h"

namespace {

// Gives each test its own world, audio system and source. The world and the audio system are
// reached through process-wide pointers, so SetUp installs them and TearDown takes them away
// again.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GameObject::Create takes no world, so one has to be current before the speaker is made.
    engine::World::MakeCurrent(&world_);
    engine::AudioSystem::Install(std::make_unique<engine::AudioSystem>(
        std::make_unique<engine::NullAudioBackend>(),
        engine::ClipLibrary::Load(SALVO_SOURCE_DIR "/content/sounds.json")));
    // Audio time moves only through this stage: each RunFrame updates the audio system once with
    // that frame's unscaled delta, so nothing depends on the real clock.
    world_.SetStage(engine::Stage::Audio,
                    [this] { engine::AudioSystem::Get().Update(world_.clock().unscaledDelta()); });
    source_ = &GameObject::Create("Speaker").AddComponent<AudioSource>();
    beep_ = engine::AudioSystem::Get().FindClip("beep_high");
    theme_ = engine::AudioSystem::Get().FindClip("menu_theme");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both clips
    // without checking them.
    ASSERT_NE(beep_, nullptr);
    ASSERT_NE(theme_, nullptr);
  }
  void TearDown() override {
    // The world is shut down while the audio system is still installed, so objects that go away
    // here can still reach it; the pointers are cleared afterwards.
    world_.Shutdown();
    engine::AudioSystem::Install(nullptr);
    engine::World::MakeCurrent(nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.RunFrame(1.0 / 60);
  }
  // Frames until the source falls silent (at most `limit`).
  int FramesUntilSilent(int limit = 10000) {
    // Counts from 1: a source that stops in the first frame gives 1, and one still sounding at the
    // limit gives -1.
    for (int n = 1; n <= limit; ++n) {
      Frames(1);
      if (!source_->isPlaying()) return n;
    }
    return -1;
  }
  // A part of a frame counts as a whole one: 0.09 s is 5.4 frames, so 6.
  static int FramesFor(const AudioClip& clip) { return static_cast<int>(std::ceil(clip.length() * 60.0)); }

  engine::World world_;
  AudioSource* source_ = nullptr;
  AudioClip* beep_ = nullptr;
  AudioClip* theme_ = nullptr;
};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLength) {
  source_->clip = beep_;
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  // The tolerance of one frame allows for clip lengths that do not fall on a frame boundary.
  EXPECT_NEAR(FramesUntilSilent(), FramesFor(*beep_), 1);
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlaying) {
  source_->clip = beep_;
  source_->loop = true;
  source_->Play();
  // Three lengths, well past the point where the clip would have ended without looping.
  Frames(FramesFor(*beep_) * 3);
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStart) {
  source_->clip = beep_;
  source_->Play();
  Frames(FramesFor(*beep_) / 2);
  // Had it carried on, only about half of the frames would be left.
  source_->Play();
  EXPECT_NEAR(FramesUntilSilent(), FramesFor(*beep_), 1);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndReadsNotPlaying) {
  source_->clip = beep_;
  source_->Play();
  const int half = FramesFor(*beep_) / 2;
  Frames(half);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  // Longer than the whole clip, so a position that kept moving during the pause would have run out
  // by now.
  Frames(FramesFor(*beep_) * 2);
  source_->UnPause();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(FramesUntilSilent(), FramesFor(*beep_) - half, 1);
}

TEST_F(AudioSourceTest, AOneShotSoundsOnItsOwnWithoutTouchingTheClip) {
  source_->clip = theme_;
  // The theme is assigned but not played, so isPlaying comes from the one-shot alone and ends
  // after the beep's length.
  source_->PlayOneShot(beep_, 0.5f);
  EXPECT_EQ(source_->clip, theme_);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(FramesUntilSilent(), FramesFor(*beep_), 1);
}

TEST_F(AudioSourceTest, AOneShotDoesNotStopTheClip) {
  source_->clip = theme_;
  source_->Play();
  source_->PlayOneShot(beep_);
  // Two frames past the end of the beep, so what still sounds is the theme.
  Frames(FramesFor(*beep_) + 2);
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, StopSilencesOneShotsToo) {
  source_->clip = theme_;
  source_->Play();
  source_->PlayOneShot(beep_);
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  // Checked again after an update, so that no voice comes back in the next frame.
  Frames(1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, DisablingTheSourceStopsIt) {
  source_->clip = theme_;
  source_->Play();
  source_->setEnabled(false);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  source_->clip = theme_;
  // The component was added to an active object before this was set, so the object is switched off
  // and on to enable it anew. Playback starts within SetActive, without a frame.
  source_->playOnAwake = true;
  source_->gameObject().SetActive(false);
  source_->gameObject().SetActive(true);
  EXPECT_TRUE(source_->isPlaying());
}

}  // namespace
