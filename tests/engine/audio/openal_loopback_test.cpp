// What the loopback device actually mixes: direction and distance attenuation
// in engine space.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/openal_backend.h"

namespace engine {
namespace {

// Root-mean-square level of each stereo channel.
struct Loudness {
  double left = 0, right = 0;
  // Adds the channels by power, so sounds panned differently can be compared: 3 and 4 give 5, as
  // do 0 and 5.
  double total() const { return std::sqrt(left * left + right * right); }
};

class LoopbackMixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    backend_ = OpenAlBackend::OpenLoopback(error);
    // After a skip in SetUp gtest does not run the test body, so the tests use backend_ without
    // checking it.
    if (!backend_) GTEST_SKIP() << "no OpenAL loopback device: " << error;
    ClipData tone;
    tone.name = "tone";
    for (int i = 0; i < 44100; ++i) {
      // At 441 Hz a cycle is 100 samples, so the second holds 441 whole cycles and loops without a
      // jump.
      tone.samples.push_back(
          static_cast<std::int16_t>(8000 * std::sin(6.283185307 * 441 * i / 44100)));
    }
    tone_ = backend_->CreateBuffer(tone);
    backend_->setOutputTap([this](std::span<const float> frames) {
      // Samples come as left and right in turn; their squares add up until Measure clears the
      // sums.
      for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
        sum_left_ += frames[i] * frames[i];
        sum_right_ += frames[i + 1] * frames[i + 1];
      }
    });
  }

  VoiceId Voice() {
    // Looping keeps the one-second tone from running out during repeated measurements.
    const VoiceId voice = backend_->CreateVoice();
    backend_->setBuffer(voice, tone_);
    backend_->setLoop(voice, true);
    return voice;
  }

  // RMS per channel of a tenth of a second, once gain ramps have settled.
  Loudness Measure(VoiceId voice) {
    // Only the second Advance counts, since the sums are cleared after the first. Its 0.1 s is the
    // 4410 frames divided by below. Stop keeps this voice out of the next measurement.
    backend_->Play(voice);
    backend_->Advance(0.05);
    sum_left_ = sum_right_ = 0;
    backend_->Advance(0.1);
    backend_->Stop(voice);
    return {std::sqrt(sum_left_ / 4410), std::sqrt(sum_right_ / 4410)};
  }

  std::unique_ptr<OpenAlBackend> backend_;
  BufferId tone_ = BufferId::None;
  double sum_left_ = 0, sum_right_ = 0;
};

TEST_F(LoopbackMixTest, SourcesSoundOnTheSideTheyAreOnInEngineSpace) {
  struct Case {
    AudioVec3 forward;
    AudioVec3 source;
    bool right;
  };
  // Left-handed: facing +Z, +X is right; facing +X, -Z is right.
  for (const Case& c : {Case{{0, 0, 1}, {3, 0, 0}, true}, Case{{0, 0, 1}, {-3, 0, 0}, false},
                        Case{{1, 0, 0}, {0, 0, -3}, true}, Case{{1, 0, 0}, {0, 0, 3}, false},
                        Case{{0, 0, -1}, {3, 0, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << "facing " << c.forward.x << "," << c.forward.z << " source "
                                    << c.source.x << "," << c.source.z);
    // Facing -Z turns the listener round, which puts +X on the left in the last case.
    backend_->setListener({0, 0, 0}, c.forward, {0, 1, 0});
    const VoiceId voice = Voice();
    backend_->setSpatial(voice, true);
    backend_->setPosition(voice, c.source);
    const Loudness heard = Measure(voice);
    if (c.right) {
      EXPECT_GT(heard.right, heard.left * 2);
    } else {
      EXPECT_GT(heard.left, heard.right * 2);
    }
  }
}

TEST_F(LoopbackMixTest, DistanceAttenuatesByTheRollOffOfEachVoice) {
  struct Case {
    const char* what;
    bool spatial;
    RollOff roll_off;
    float min, max, distance;
    double gain;
  };
  // Logarithmic gain is min / distance with the distance held between min and max, so 40 counts as
  // 10 and gives 1 / 10. Linear gain is (max - distance) / (max - min): (5 - 3) / (5 - 1) = 0.5.
  const Case cases[] = {
      {"logarithmic at min/4", true, RollOff::Logarithmic, 1, 500, 4, 0.25},
      {"logarithmic, larger min", true, RollOff::Logarithmic, 2, 500, 4, 0.5},
      {"logarithmic held past max", true, RollOff::Logarithmic, 1, 10, 40, 0.1},
      {"logarithmic inside min", true, RollOff::Logarithmic, 5, 500, 2, 1.0},
      {"linear half-way", true, RollOff::Linear, 1, 5, 3, 0.5},
      {"linear past max", true, RollOff::Linear, 1, 5, 8, 0.0},
      {"2D ignores distance", false, RollOff::Linear, 1, 5, 100, 1.0},
  };
  const VoiceId reference = Voice();
  backend_->setSpatial(reference, true);
  backend_->setPosition(reference, {0, 0, 1});
  const double full = Measure(reference).total();
  // Every ratio below divides by this level, so a silent reference must end the test here.
  ASSERT_GT(full, 0.01);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VoiceId voice = Voice();
    backend_->setSpatial(voice, c.spatial);
    backend_->setRollOff(voice, c.roll_off);
    backend_->setMinDistance(voice, c.min);
    backend_->setMaxDistance(voice, c.max);
    backend_->setPosition(voice, {0, 0, c.distance});
    // Dividing by the reference cancels the level of the tone itself.
    EXPECT_NEAR(Measure(voice).total() / full, c.gain, 0.02);
    backend_->DestroyVoice(voice);
  }
}

TEST_F(LoopbackMixTest, GainScalesTheVoice) {
  const VoiceId voice = Voice();
  const double full = Measure(voice).total();
  backend_->setGain(voice, 0.3f);
  EXPECT_NEAR(Measure(voice).total() / full, 0.3, 0.01);
  backend_->setGain(voice, 0.0f);
  // Zero gain has to mean silence, so the bound is absolute instead of a ratio.
  EXPECT_LT(Measure(voice).total(), 1e-6);
}

}  // namespace
}  // namespace engine
