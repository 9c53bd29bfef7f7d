/*
 * Opens each kind of audio device and accepts either outcome the machine allows: the named OpenAL
 * backend with no warning, or the null backend with exactly one. Each test skips once it has
 * checked the outcome it is not mainly about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "support/log_capture.h"

namespace engine {
namespace {

class OpenAudioTest : public ::testing::Test {
 protected:
  testing_support::LogCapture log_;
  // Refers into log_, so it has to be declared after it.
  std::vector<std::string>& warnings_ = log_.warnings();
};

TEST_F(OpenAudioTest, LoopbackOpensWhereOpenAlDoes) {
  const auto backend = OpenAudio(AudioDevice::Loopback);
  if (backend->name() == "null") {
    // Asserted, not just expected, because the skip message reads warnings_[0].
    ASSERT_EQ(warnings_.size(), 1u);
    GTEST_SKIP() << "no OpenAL loopback device: " << warnings_[0];
  }
  EXPECT_EQ(backend->name(), "OpenAL loopback");
  EXPECT_TRUE(warnings_.empty());
}

// Without a sound card the device cannot open; the game carries on silent
// after a single warning.
TEST_F(OpenAudioTest, DeviceFallsBackToNullWithOneWarning) {
  const auto backend = OpenAudio(AudioDevice::Device);
  if (backend->name() == "OpenAL device") {
    EXPECT_TRUE(warnings_.empty());
    GTEST_SKIP() << "this machine has an output device";
  }
  EXPECT_EQ(backend->name(), "null");
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("output device"), std::string::npos) << warnings_[0];
}

}  // namespace
}  // namespace engine
