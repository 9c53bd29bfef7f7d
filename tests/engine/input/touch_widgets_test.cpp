// The on-screen controls, touched through the UI's pointer routing.
#include <gtest/gtest.h>

#include "input_test_support.h"
#include "platform/input.h"

namespace {

using engine::PointerPhase;
using inputtest::HudTest;

// Sends pointer events straight to the UI's dispatch and checks what the stick, the look zone and
// the fire button write to the axes and keys. Dispatching changes what a widget knows; the tests
// then run a frame before they read the result. A widget keeps a finger from its press to its
// lift, wherever the finger goes in between. The stick's base is centred on this point and is 200
// wide, so its radius is 100.
constexpr Vector2 kStickCentre{300, 300};

class JoystickTest : public HudTest {
 protected:
  // Touches the stick with finger 0 at its centre plus `offset`, then lets a frame run.
  void Hold(Vector2 offset) {
    // The first call presses and later ones move the same finger. Nothing clears the flag, so a
    // test that lifts the finger itself must not call Hold again.
    Pointer(0, held_ ? PointerPhase::Move : PointerPhase::Down, kStickCentre + offset);
    held_ = true;
    Frames(1);
  }
  Vector2 Value() const { return {Raw("Horizontal"), Raw("Vertical")}; }
  // The knob is anchored to the middle of its base, so this is its distance from the centre and
  // (0, 0) is rest.
  Vector2 KnobOffset() const { return knob.GetComponent<UiRect>()->anchoredPosition; }

  bool held_ = false;
};

// The offset (5, 5) is about 7 long, inside the dead zone of 10. Past it the value is stretched to
// the full range: 55 gives (55 - 10) / (100 - 10) = 0.5. The knob follows the finger itself and
// isn't stretched.
TEST_F(JoystickTest, FixedStickReadsTheKnobOffsetPastTheDeadZone) {
  Hold({0, 0});
  EXPECT_EQ(Value(), Vector2::zero());
  Hold({5, 5});
  EXPECT_EQ(Value(), Vector2::zero()) << "inside the dead zone (a tenth of the radius)";
  Hold({55, 0});
  EXPECT_NEAR(Raw("Horizontal"), 0.5f, 1e-5f) << "the dead zone's edge reads 0, the radius 1";
  EXPECT_EQ(KnobOffset(), (Vector2{55, 0}));
  Hold({0, -100});
  EXPECT_NEAR(Raw("Vertical"), -1.0f, 1e-5f);
  EXPECT_NEAR(Raw("Horizontal"), 0.0f, 1e-5f);
}

// The offset is 500 long and is cut to the radius of 100 in the same direction, which leaves the
// knob at (60, 80) and the axes at 0.6 and 0.8.
TEST_F(JoystickTest, BeyondItsRadiusTheKnobStopsAndTheValueStaysWhole) {
  Hold({0, 0});
  Hold({300, 400});
  EXPECT_NEAR(Raw("Horizontal"), 0.6f, 1e-5f);
  EXPECT_NEAR(Raw("Vertical"), 0.8f, 1e-5f);
  EXPECT_EQ(KnobOffset(), (Vector2{60, 80}));
}

TEST_F(JoystickTest, ReleaseReturnsTheValueAndTheKnobToRest) {
  Hold({80, 0});
  ASSERT_GT(Raw("Horizontal"), 0.0f);
  Pointer(0, PointerPhase::Up, kStickCentre + Vector2{80, 0});
  Frames(1);
  EXPECT_EQ(Value(), Vector2::zero());
  EXPECT_EQ(KnobOffset(), Vector2::zero());
}

// The landing point is inside the stick's 600 by 600 area but off its base. The base moves under
// the finger, so the press itself steers nothing and the offset is measured from there.
TEST_F(JoystickTest, FloatingStickCentresWhereTheFingerLandsAndGoesBackAfter) {
  joystick.floating = true;
  const Vector2 landing{150, 450};
  Pointer(0, PointerPhase::Down, landing);
  Frames(1);
  EXPECT_EQ(Value(), Vector2::zero());
  EXPECT_EQ(base.GetComponent<UiRect>()->screenRect().center(), landing);
  Pointer(0, PointerPhase::Move, landing + Vector2{0, 100});
  Frames(1);
  EXPECT_NEAR(Raw("Vertical"), 1.0f, 1e-5f);
  Pointer(0, PointerPhase::Up, landing + Vector2{0, 100});
  Frames(1);
  EXPECT_EQ(Value(), Vector2::zero());
  EXPECT_EQ(base.GetComponent<UiRect>()->screenRect().center(), kStickCentre);
}

// Pointer returns whether a widget took the event. The second finger pulls left while the first
// holds right, so a mix-up would turn the value negative.
TEST_F(JoystickTest, ASecondFingerOnABusyStickIsNotTaken) {
  Hold({50, 0});
  EXPECT_FALSE(Pointer(1, PointerPhase::Down, kStickCentre + Vector2{-80, 0}));
  Pointer(1, PointerPhase::Move, kStickCentre + Vector2{-90, 0});
  Frames(1);
  EXPECT_GT(Raw("Horizontal"), 0.0f) << "the first finger still steers";
}

// No lift is sent: switching the object off has to clear the axes on its own, or the player would
// keep walking.
TEST_F(JoystickTest, AStickSwitchedOffLetsGo) {
  Hold({100, 0});
  stick.SetActive(false);
  Frames(1);
  EXPECT_EQ(Value(), Vector2::zero());
}

class LookZoneTest : public HudTest {};

// Both moves of the frame count: (30 + 10) * 0.01 = 0.4 across and -10 * 0.01 = -0.1 down.
TEST_F(LookZoneTest, TheDragOfAFrameTimesTheScaleIsThatFramesLook) {
  look_zone.scale = 0.01f;
  Pointer(0, PointerPhase::Down, {1200, 500});
  Pointer(0, PointerPhase::Move, {1230, 490}, {30, -10});
  Pointer(0, PointerPhase::Move, {1240, 490}, {10, 0});
  Frames(1);
  EXPECT_NEAR(Raw("Mouse X"), 0.4f, 1e-6f);
  EXPECT_NEAR(Raw("Mouse Y"), -0.1f, 1e-6f);
  Frames(1);
  EXPECT_EQ(Raw("Mouse X"), 0.0f) << "a finger at rest does not look";
}

// The 10 pixels are 20 canvas units here, so the look is 20 * 0.01 = 0.2, the same turn for the
// same share of the screen.
TEST_F(LookZoneTest, DragsAreMeasuredInCanvasUnitsWhateverTheScreen) {
  engine::SetScreen({960, 540, 1.0f});  // half the reference: two units a pixel
  look_zone.scale = 0.01f;
  Pointer(0, PointerPhase::Down, {600, 270});
  Pointer(0, PointerPhase::Move, {610, 270}, {10, 0});
  Frames(1);
  EXPECT_NEAR(Raw("Mouse X"), 0.2f, 1e-6f);
}

// The second finger's 100 pixels are dropped while the first has the zone. After the lift it takes
// over without pressing again, and only its new 20 pixels count, not the earlier ones.
TEST_F(LookZoneTest, TheFirstFingerLooksAndTheNextTakesOverWhenItLifts) {
  Pointer(0, PointerPhase::Down, {1200, 500});
  Pointer(1, PointerPhase::Down, {1500, 500});
  Pointer(1, PointerPhase::Move, {1600, 500}, {100, 0});
  Pointer(0, PointerPhase::Move, {1210, 500}, {10, 0});
  Frames(1);
  EXPECT_NEAR(Raw("Mouse X"), 0.1f, 1e-6f);
  Pointer(0, PointerPhase::Up, {1210, 500});
  Pointer(1, PointerPhase::Move, {1620, 500}, {20, 0});
  Frames(1);
  EXPECT_NEAR(Raw("Mouse X"), 0.2f, 1e-6f);
}

class KeyButtonTest : public HudTest {
 protected:
  // The centre of the fire button, which lies inside the look zone's half of the screen.
  static constexpr Vector2 kFire{1745, 175};
};

// The finger ends over the look zone, but it belongs to the button it pressed, so the key stays
// held and the drag turns nothing.
TEST_F(KeyButtonTest, HoldsItsKeyUntilTheFingerLiftsEvenOffTheButton) {
  ASSERT_TRUE(Pointer(3, PointerPhase::Down, kFire)) << "the button sits over the look zone";
  Frames(1);
  EXPECT_TRUE(TouchControls::GetKeyDown(VirtualKey::F));
  Pointer(3, PointerPhase::Move, {1000, 900}, {-745, 725});
  Frames(1);
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::F));
  EXPECT_FALSE(TouchControls::GetKeyDown(VirtualKey::F));
  EXPECT_EQ(Raw("Mouse X"), 0.0f) << "the button's finger does not look";
  Pointer(3, PointerPhase::Up, {1000, 900});
  Frames(1);
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::F));
}

// The button has to count its fingers: letting go at the first lift would stop the fire while the
// other one still presses.
TEST_F(KeyButtonTest, TwoFingersHoldItUntilBothLift) {
  Pointer(0, PointerPhase::Down, kFire);
  Pointer(1, PointerPhase::Down, kFire + Vector2{10, 10});
  Pointer(0, PointerPhase::Up, kFire);
  Frames(1);
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::F));
  Pointer(1, PointerPhase::Up, kFire);
  Frames(1);
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::F));
}

// A button name replaces the key and is not added to it.
TEST_F(KeyButtonTest, ANamedButtonGoesDownInsteadOfTheKey) {
  fire_button.button = "Jump";
  Pointer(0, PointerPhase::Down, kFire);
  Frames(1);
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::F));
}

// The pressed colour is multiplied into the image's own: 0.5 * 0.5 = 0.25 for green. Hiding the
// button without a lift must release the key and put the original colour back.
TEST_F(KeyButtonTest, ShowsThePressOnItsImageAndLetsGoWhenHidden) {
  Image& image = fire.AddComponent<Image>();
  image.color = {1.0f, 0.5f, 1.0f, 1.0f};
  fire_button.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
  Pointer(0, PointerPhase::Down, kFire);
  Frames(1);
  EXPECT_EQ(image.color, (Color{0.5f, 0.25f, 0.5f, 1.0f}));
  fire.SetActive(false);
  Frames(1);
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::F));
  EXPECT_EQ(image.color, (Color{1.0f, 0.5f, 1.0f, 1.0f}));
}

// The fingers differ only by pointer id, so this shows that the widgets keep them apart. The stick
// reads 100 / 100 = 1 and the look 50 * 0.01 = 0.5 in the same frame.
TEST_F(HudTest, ThreeFingersMoveLookAndFireAtOnce) {
  Pointer(0, PointerPhase::Down, kStickCentre);
  Pointer(1, PointerPhase::Down, {1300, 600});
  Pointer(2, PointerPhase::Down, {1745, 175});
  Frames(1);
  Pointer(0, PointerPhase::Move, kStickCentre + Vector2{0, 100}, {0, 100});
  Pointer(1, PointerPhase::Move, {1350, 600}, {50, 0});
  Frames(1);
  EXPECT_NEAR(Raw("Vertical"), 1.0f, 1e-5f);
  EXPECT_NEAR(Raw("Mouse X"), 0.5f, 1e-6f);
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::F));
  Pointer(1, PointerPhase::Up, {1350, 600});
  Frames(1);
  EXPECT_NEAR(Raw("Vertical"), 1.0f, 1e-5f) << "lifting the look finger leaves the others";
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::F));
}

}  // namespace
