/*
 * Checks the layer between input sources and game code. Sources press, release and set axes at any
 * moment, and the state is latched once per frame, so components see a steady picture for that
 * frame. The FrameSemantics tests go through the running world, with a component recording what it
 * reads; the ControlLayer tests drive a ControlState of their own and call Latch by hand. A change
 * made after a latch shows at the next one.
 */
#include "engine/input/control_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "input_test_support.h"
#include "platform/input.h"

namespace {

using engine::ControlSource;
using engine::ControlState;
using engine::SourceKind;

// What the frame hooks saw of key F and the button "Jump", frame by frame.
class Probe : public Component {
 public:
  struct Seen {
    bool held, down, jump;
  };
  // Gets one entry per frame run, so the index is the frame's number within the test, counted from
  // 0.
  std::vector<Seen> seen;

 protected:
  void OnFrame() override {
    seen.push_back({TouchControls::GetKey(VirtualKey::F), TouchControls::GetKeyDown(VirtualKey::F),
                    TouchControls::GetButtonDown("Jump")});
  }
};

class FrameSemantics : public inputtest::InputWorldTest {
 protected:
  // Created with the fixture, before any frame runs, so seen[0] is the first frame of the test.
  Probe& probe = GameObject::Create("Probe").AddComponent<Probe>();
  ControlSource finger{SourceKind::Screen};
  ControlSource keyboard{SourceKind::Device};
};

TEST_F(FrameSemantics, APressIsDownForTheOneFrameAfterItArrivedAndHeldUntilReleased) {
  // An idle frame first, to fill seen[0]. The press then shows in seen[1] to seen[3] and the
  // release in seen[4], five entries in all.
  Frames(1);
  engine::Controls().Press(VirtualKey::F, finger);
  engine::Controls().PressButton("Jump", finger);
  Frames(3);
  engine::Controls().Release(VirtualKey::F, finger);
  Frames(1);
  ASSERT_EQ(probe.seen.size(), 5u);
  EXPECT_FALSE(probe.seen[0].held);
  EXPECT_TRUE(probe.seen[1].down && probe.seen[1].held && probe.seen[1].jump);
  EXPECT_TRUE(!probe.seen[2].down && probe.seen[2].held && !probe.seen[2].jump);
  EXPECT_TRUE(!probe.seen[3].down && probe.seen[3].held);
  EXPECT_FALSE(probe.seen[4].held || probe.seen[4].down);
}

TEST_F(FrameSemantics, ATapShorterThanAFrameStillCountsForOneFrame) {
  engine::Controls().Press(VirtualKey::F, finger);
  // Both calls come before the next latch, so the press must be remembered even though nobody
  // holds the key by then.
  engine::Controls().Release(VirtualKey::F, finger);
  Frames(2);
  ASSERT_EQ(probe.seen.size(), 2u);
  EXPECT_TRUE(probe.seen[0].down && probe.seen[0].held);
  EXPECT_FALSE(probe.seen[1].down || probe.seen[1].held);
}

TEST_F(FrameSemantics, AKeyHeldByTwoSourcesGoesDownOnceAndStaysUntilBothLetGo) {
  engine::Controls().Press(VirtualKey::F, finger);
  Frames(1);
  // The keyboard takes hold before the finger lets go, so the key has a holder throughout and must
  // not go down again.
  engine::Controls().Press(VirtualKey::F, keyboard);
  engine::Controls().Release(VirtualKey::F, finger);
  Frames(1);
  engine::Controls().ReleaseAll(keyboard);
  Frames(1);
  ASSERT_EQ(probe.seen.size(), 3u);
  EXPECT_TRUE(probe.seen[0].down);
  EXPECT_TRUE(probe.seen[1].held && !probe.seen[1].down) << "a second holder is no new press";
  EXPECT_FALSE(probe.seen[2].held);
}

TEST(ControlLayer, AnAxisIsItsStrongestLevelPlusThisFramesMotion) {
  ControlState state;
  ControlSource stick{SourceKind::Screen}, pad{SourceKind::Device};
  // The strongest level is the one furthest from 0 and keeps its sign: -0.5 beats 0.25, and the
  // two are not added. Deltas are added, 0.25 + 0.5 = 0.75.
  state.SetAxis("Horizontal", stick, -0.5f);
  state.SetAxis("Horizontal", pad, 0.25f);
  state.AddAxisDelta("Mouse X", 0.25f);
  state.AddAxisDelta("Mouse X", 0.5f);
  state.Latch(1.0f / 60);
  EXPECT_FLOAT_EQ(state.RawAxis("Horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(state.RawAxis("Mouse X"), 0.75f);
  state.SetAxis("Horizontal", stick, 0.0f);
  state.Latch(1.0f / 60);
  EXPECT_FLOAT_EQ(state.RawAxis("Horizontal"), 0.25f) << "a level of 0 withdraws the source";
  EXPECT_FLOAT_EQ(state.RawAxis("Mouse X"), 0.0f) << "motion counts for one frame";
  // A name that was never set reads as 0.
  EXPECT_FLOAT_EQ(state.RawAxis("Nothing"), 0.0f);
  state.SetAxis("Vertical", pad, 4.0f);
  state.Latch(1.0f / 60);
  EXPECT_FLOAT_EQ(state.RawAxis("Vertical"), 1.0f) << "levels are stick positions, -1 to 1";
}

TEST(ControlLayer, StandardAxesFollowDevicesOnly) {
  ControlState state;
  ControlSource stick{SourceKind::Screen}, keyboard{SourceKind::Device};
  state.SetAxis("Horizontal", stick, 1.0f);
  // 60 latches make one second, ample time for a ramp that takes a third of one, so a 0 here means
  // the screen source is ignored.
  for (int i = 0; i < 60; ++i) state.Latch(1.0f / 60);
  EXPECT_EQ(state.StandardAxis("Horizontal"), 0.0f);
  state.SetAxis("Horizontal", keyboard, -1.0f);
  for (int i = 0; i < 60; ++i) state.Latch(1.0f / 60);
  EXPECT_FLOAT_EQ(state.StandardAxis("Horizontal"), -1.0f);
}

TEST(VirtualKeys, AreFoundByLetterInAnyCase) {
  EXPECT_EQ(VirtualKeyFromName("F"), VirtualKey::F);
  EXPECT_EQ(VirtualKeyFromName("n"), VirtualKey::N);
  EXPECT_EQ(VirtualKeyFromName("back"), VirtualKey::Back);
  EXPECT_EQ(VirtualKeyFromName("Q"), std::nullopt);
  // The whole name has to match, not just its first letter.
  EXPECT_EQ(VirtualKeyFromName("FF"), std::nullopt);
  for (VirtualKey key : {VirtualKey::F, VirtualKey::E, VirtualKey::Back})
    EXPECT_EQ(VirtualKeyFromName(VirtualKeyName(key)), key);
}

}  // namespace
