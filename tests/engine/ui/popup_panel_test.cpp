/*
 * Steps popup panels through their slides frame by frame and checks where they are on screen and
 * which state they report. The fixture leaves an inactive 600 × 400 panel in the middle of a 1920
 * × 1080 canvas. Each test toggles it, runs part or all of the half-second slide, then reads its
 * rectangle, its active flag and its shown and sliding states. Run turns seconds into a rounded
 * number of whole frames, so checks sit on frame borders.
 */
#include "platform/time.h"
#include "ui_world.h"

namespace {

class PopupSlide : public ui_test::UiWorld {
 protected:
  PopupSlide() {
    SetScreenSize(1920, 1080);
    canvas_ = &MakeCanvas();
    panel_object_ = &MakeRect(*canvas_, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400}});
    panel_ = &panel_object_->AddComponent<PopupPanel>();
    // The panel starts inactive so that the first Toggle shows it. The frame after this lets the
    // canvas settle before a test begins.
    panel_object_->SetActive(false);
    Frames(1);
  }

  // Frames until just past `seconds` from now.
  void Run(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  GameObject* canvas_;
  GameObject* panel_object_;
  PopupPanel* panel_;
};

TEST_F(PopupSlide, ShowsOverHalfASecondFromOffTheCanvas) {
  panel_->motion = PopupMotion::Left;
  panel_->Toggle();
  EXPECT_TRUE(panel_object_->activeSelf()) << "activated as the slide-in starts";
  EXPECT_TRUE(panel_->isSliding());
  EXPECT_LE(ScreenRect(*panel_object_).xMax(), 0.0f) << "starts just off the left edge";

  Run(0.25);
  const Rect halfway = ScreenRect(*panel_object_);
  EXPECT_GT(halfway.xMax(), 0.0f);
  // At rest the left edge is at (1920 - 600) / 2 = 660, so a smaller x means the panel is still on
  // its way.
  EXPECT_LT(halfway.x, 660.0f);
  EXPECT_TRUE(panel_->isSliding());

  Run(0.25);
  EXPECT_FALSE(panel_->isSliding());
  EXPECT_TRUE(panel_->isShown());
  ui_test::ExpectRect(ScreenRect(*panel_object_), {660, 340, 600, 400});
}

TEST_F(PopupSlide, HidesAndDeactivatesOnlyAtTheEndOfItsSlide) {
  panel_->Toggle();
  Run(0.5);
  ASSERT_TRUE(panel_->isShown());

  panel_->Toggle();
  EXPECT_FALSE(panel_->isShown()) << "hiding from the moment the slide-out starts";
  // This and the later 0.05 add up to the half second of the slide, which brackets the moment of
  // deactivation closely.
  Run(0.45);
  EXPECT_TRUE(panel_object_->activeSelf()) << "still on its way out";
  // This test leaves the motion at its default, which slides down, so y drops below its resting
  // value of (1080 - 400) / 2 = 340.
  EXPECT_LT(ScreenRect(*panel_object_).y, 340.0f) << "moving towards the bottom";
  Run(0.05);
  EXPECT_FALSE(panel_object_->activeSelf());
  EXPECT_FALSE(panel_->isSliding());
}

TEST_F(PopupSlide, IgnoresAToggleWhileItsSlideRuns) {
  panel_->Toggle();
  Run(0.25);
  panel_->Toggle();  // arrives mid-slide: ignored
  Run(0.25);
  EXPECT_TRUE(panel_->isShown()) << "the slide-in finished as if nothing came";
  EXPECT_TRUE(panel_object_->activeSelf());

  panel_->Toggle();  // the slide is over: this one counts
  EXPECT_TRUE(panel_->isSliding());
  Run(0.5);
  EXPECT_FALSE(panel_object_->activeSelf());
}

TEST_F(PopupSlide, ScalePopGrowsFromNothingAboutThePivot) {
  panel_->motion = PopupMotion::Scale;
  panel_->Toggle();
  // At scale zero the rectangle shrinks to its pivot, the middle of the screen at (960, 540).
  ui_test::ExpectRect(ScreenRect(*panel_object_), {960, 540, 0, 0});
  Run(0.25);
  const Rect halfway = ScreenRect(*panel_object_);
  EXPECT_NEAR(halfway.center().x, 960.0f, 1e-3f);
  EXPECT_GT(halfway.width, 0.0f);
  EXPECT_LT(halfway.width, 600.0f);
}

TEST_F(PopupSlide, RunsOnScaledTimeUnlessToldOtherwise) {
  Time::setTimeScale(0.0f);
  Frames(1);
  panel_->Toggle();
  // This is twice the length of a slide, so a panel that used real time would have finished.
  Run(1.0);
  EXPECT_TRUE(panel_->isSliding()) << "scaled time stands still";

  PopupPanel& other = MakeRect(*canvas_, "Other").AddComponent<PopupPanel>();
  other.unscaledTime = true;
  // The new panel starts active, and it must be inactive for Toggle to show it.
  other.gameObject().SetActive(false);
  other.Toggle();
  Run(0.5);
  EXPECT_FALSE(other.isSliding());
  EXPECT_TRUE(other.isShown());
  // The time scale is global and would otherwise stay at zero for tests that run later in the same
  // process.
  Time::setTimeScale(1.0f);
}

}  // namespace
