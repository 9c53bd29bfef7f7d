// Voice behaviour every back-end shares, run on the in-memory back-end and on
// OpenAL's loopback device (skipped where OpenAL cannot open one).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"

namespace engine {
namespace {

// One step is 735 sample frames at 44100 Hz and 367.5 at 22050 Hz.
constexpr double kFrame = 1.0 / 60.0;

enum class Kind { Null, Loopback };

// Only timing is checked, so the samples are zeros; their number and the rate set how long the
// clip lasts.
ClipData Silence(double seconds, int rate = 44100) {
  ClipData clip;
  clip.name = "test";
  clip.sample_rate = rate;
  // Rounded rather than cut, so a product that lands just below a whole number does not lose a
  // sample.
  clip.samples.assign(static_cast<std::size_t>(std::llround(seconds * rate)), 0);
  return clip;
}

class BackendTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    if (GetParam() == Kind::Null) {
      backend_ = std::make_unique<NullAudioBackend>();
      return;
    }
    // The loopback device is opened for each test. When that fails the skip in SetUp also keeps
    // the body from running, so the tests never see a null back-end.
    std::string error;
    backend_ = OpenAlBackend::OpenLoopback(error);
    if (!backend_) GTEST_SKIP() << "no OpenAL loopback device: " << error;
  }

  // Each call makes a buffer of its own, so voices from two calls share no sound.
  VoiceId VoiceWith(double seconds, int rate = 44100) {
    const VoiceId voice = backend_->CreateVoice();
    backend_->setBuffer(voice, backend_->CreateBuffer(Silence(seconds, rate)));
    return voice;
  }

  // Frames advanced until the voice stops, or -1 when it still plays at `limit`.
  int FramesUntilStopped(VoiceId voice, int limit = 600) {
    // Advances before it asks, so the result is the number of steps taken, counting the one in
    // which the voice stopped.
    for (int frame = 1; frame <= limit; ++frame) {
      backend_->Advance(kFrame);
      if (!backend_->isPlaying(voice)) return frame;
    }
    return -1;
  }

  void AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) backend_->Advance(kFrame);
  }

  std::unique_ptr<AudioBackend> backend_;
};

// The expected frame is the length in frames, rounded up to a whole one.
struct EndCase {
  double seconds;
  int rate;
  int frame;  // the frame after which the voice no longer plays
};

TEST_P(BackendTest, ClipStopsPlayingOnTheFrameItsLengthIsReached) {
  // 0.25 s is exactly 15 frames and must not take a sixteenth; 0.26 s is 15.6 and ends in the
  // sixteenth. The 22050 Hz clip has 4410 samples but still lasts 12 frames, as the rate counts
  // too.
  for (const EndCase& c : {EndCase{0.25, 44100, 15}, EndCase{0.5, 44100, 30},
                           EndCase{0.26, 44100, 16}, EndCase{0.2, 22050, 12}}) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.rate << " Hz");
    const VoiceId voice = VoiceWith(c.seconds, c.rate);
    backend_->Play(voice);
    EXPECT_TRUE(backend_->isPlaying(voice));
    EXPECT_EQ(FramesUntilStopped(voice), c.frame);
    // A voice that runs out goes back to the start and does not stay at its end.
    EXPECT_DOUBLE_EQ(backend_->playbackPosition(voice), 0.0);
    backend_->DestroyVoice(voice);
  }
}

TEST_P(BackendTest, PauseHoldsThePositionAndResumeContinuesFromIt) {
  const VoiceId voice = VoiceWith(0.25);
  backend_->Play(voice);
  // 6 frames are 0.1 s of the 0.25, which leaves 9 of 15 to play after the pause.
  AdvanceFrames(6);
  backend_->Pause(voice);
  EXPECT_FALSE(backend_->isPlaying(voice));
  // Twice the clip's length, so time passing while paused would show.
  AdvanceFrames(30);
  EXPECT_NEAR(backend_->playbackPosition(voice), 0.1, 1e-9);
  backend_->Resume(voice);
  EXPECT_TRUE(backend_->isPlaying(voice));
  EXPECT_EQ(FramesUntilStopped(voice), 9);
}

TEST_P(BackendTest, StopRewindsAndOnlyPlayStartsAgain) {
  const VoiceId voice = VoiceWith(0.25);
  backend_->Play(voice);
  AdvanceFrames(6);
  backend_->Stop(voice);
  EXPECT_FALSE(backend_->isPlaying(voice));
  EXPECT_DOUBLE_EQ(backend_->playbackPosition(voice), 0.0);
  // Resume continues a paused voice only; after Stop it does nothing.
  backend_->Resume(voice);
  EXPECT_FALSE(backend_->isPlaying(voice));
  backend_->Play(voice);
  EXPECT_EQ(FramesUntilStopped(voice), 15);
}

TEST_P(BackendTest, PlayStartsOverWhetherPlayingOrPaused) {
  const VoiceId voice = VoiceWith(0.25);
  backend_->Play(voice);
  AdvanceFrames(6);
  // Starts over from 0.1 s in, so the full 15 frames follow and not the remaining 9.
  backend_->Play(voice);
  EXPECT_EQ(FramesUntilStopped(voice), 15);

  backend_->Play(voice);
  AdvanceFrames(6);
  backend_->Pause(voice);
  backend_->Play(voice);
  EXPECT_TRUE(backend_->isPlaying(voice));
  EXPECT_EQ(FramesUntilStopped(voice), 15);
}

TEST_P(BackendTest, LoopingVoiceWrapsUntilLoopIsTurnedOff) {
  const VoiceId voice = VoiceWith(0.25);
  backend_->setLoop(voice, true);
  backend_->Play(voice);
  AdvanceFrames(50);  // 36750 frames: three passes and 3675 frames into the fourth
  EXPECT_TRUE(backend_->isPlaying(voice));
  EXPECT_NEAR(backend_->playbackPosition(voice), 3675.0 / 44100, 1e-9);
  // Turning the loop off lets the current pass finish: 11025 - 3675 = 7350 sample frames are left,
  // 10 steps of 735.
  backend_->setLoop(voice, false);
  EXPECT_EQ(FramesUntilStopped(voice), 10);
}

TEST_P(BackendTest, StepsShorterThanASampleAddUpWithoutDrift) {
  const VoiceId voice = VoiceWith(1.0);
  backend_->Play(voice);
  // Dropping the 0.1 in each step would lose 10 sample frames over the hundred, about 0.0002 s and
  // far outside the tolerance, so the fraction has to be carried over.
  for (int i = 0; i < 100; ++i) backend_->Advance(0.001);  // 44.1 frames each
  EXPECT_NEAR(backend_->playbackPosition(voice), 0.1, 1e-9);
}

TEST_P(BackendTest, AnotherBufferStopsTheVoiceButTheSameOneDoesNot) {
  const BufferId first = backend_->CreateBuffer(Silence(0.25));
  const BufferId second = backend_->CreateBuffer(Silence(0.5));
  const VoiceId voice = backend_->CreateVoice();
  backend_->setBuffer(voice, first);
  backend_->Play(voice);
  AdvanceFrames(3);
  // Setting the buffer a voice already has leaves it playing.
  backend_->setBuffer(voice, first);
  EXPECT_TRUE(backend_->isPlaying(voice));
  backend_->setBuffer(voice, second);
  EXPECT_FALSE(backend_->isPlaying(voice));
  backend_->Play(voice);
  // The full 30 frames of the second buffer: nothing of the first one's position is kept.
  EXPECT_EQ(FramesUntilStopped(voice), 30);
}

TEST_P(BackendTest, VoicesWithoutSoundStaySilent) {
  const VoiceId empty = backend_->CreateVoice();
  // Playing a voice with no buffer, a destroyed voice or the None id has to be harmless and leave
  // it not playing.
  backend_->Play(empty);
  EXPECT_FALSE(backend_->isPlaying(empty));

  const VoiceId gone = VoiceWith(0.25);
  backend_->DestroyVoice(gone);
  backend_->Play(gone);
  EXPECT_FALSE(backend_->isPlaying(gone));
  backend_->Play(VoiceId::None);
  EXPECT_FALSE(backend_->isPlaying(VoiceId::None));

  ClipData stereo_odd = Silence(0.1);
  stereo_odd.channels = 2;
  // 4410 samples plus one cannot be split into left and right pairs, so no buffer is made.
  stereo_odd.samples.push_back(0);
  EXPECT_EQ(backend_->CreateBuffer(stereo_odd), BufferId::None);
}

TEST_P(BackendTest, VoicesKeepTimeIndependently) {
  const VoiceId short_voice = VoiceWith(0.25);
  const VoiceId long_voice = VoiceWith(0.5);
  backend_->Play(short_voice);
  AdvanceFrames(10);
  backend_->Play(long_voice);
  // The short voice has 5 of its 15 frames left. The long one advances through those same 5, which
  // leaves it 25 of 30.
  EXPECT_EQ(FramesUntilStopped(short_voice), 5);
  EXPECT_EQ(FramesUntilStopped(long_voice), 25);
}

// Gives each run a readable ending; GoogleTest accepts only letters, digits and underscores there.
std::string KindName(const ::testing::TestParamInfo<Kind>& kind) {
  return kind.param == Kind::Null ? "Null" : "Loopback";
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendTest, ::testing::Values(Kind::Null, Kind::Loopback),
                         KindName);

}  // namespace
}  // namespace engine
