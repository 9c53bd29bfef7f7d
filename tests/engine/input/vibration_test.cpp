/*
 * Requests of 30 and then 0 must leave one traced line, carrying the 30 and rumbled as false, so
 * the zero request is dropped untraced.
 */
#include "platform/vibration.h"

#include <gtest/gtest.h>

#include "trace_capture.h"

namespace {

TEST(Vibration, WithoutAGamepadOnlyTracesTheRequest) {
  inputtest::TraceCapture trace;
  Vibration::Init();
  Vibration::Vibrate(30);
  Vibration::Vibrate(0);
  ASSERT_EQ(trace.lines.size(), 1u) << "nothing to do for no time";
  EXPECT_EQ(trace.lines[0]["ev"], "vibrate");
  EXPECT_EQ(trace.lines[0]["ms"], 30);
  EXPECT_EQ(trace.lines[0]["rumbled"], false);
}

}  // namespace
