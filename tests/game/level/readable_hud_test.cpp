// The HUD read without colour and through the scope: the palette's roles
// swapped at once, health as a number beside its bar, and the crosshair and
// AIM mark that follow the scope's overlay on every path that shows or hides it.
#include <gtest/gtest.h>

#include "app/GameOptions.h"
#include "app/Palette.h"
#include "game/level/level_world.h"
#include "level/HealthNumber.h"
#include "level/PaletteTint.h"
#include "level/ScopeView.h"
#include "level/UiManager.h"
#include "support/case_names.h"

namespace level_tests {
namespace {

// Checks HUD helpers by changing what they watch: the palette option, the health bar's fill or the
// active state of the scope's overlay. A test then runs a frame and reads the colours, texts and
// active flags that should have followed, without calling into the helper itself. Two tests make
// the change through the HUD's own operations, so there the HUD and the helper must point at the
// same bar or overlay object. Where an image keeps its own alpha, the colour is compared with
// alpha set to 1.
Color Opaque(Color c) {
  c.a = 1.0f;
  return c;
}

class ReadableHud : public LevelWorld {};

TEST_F(ReadableHud, ATintFollowsThePaletteChoiceAtOnceAndKeepsItsAlpha) {
  // Built as content builds them: the fields set before the objects go live.
  GameObject& flash_object = Object("HitFlash", false);
  Image& flash = flash_object.AddComponent<Image>();
  flash.color = {0.1f, 0.1f, 0.1f, 0.35f};
  flash_object.AddComponent<PaletteTint>().role = PaletteRole::HitFlash;
  GameObject& caption_object = Object("Caption", false);
  Text& caption = caption_object.AddComponent<Text>();
  caption_object.AddComponent<PaletteTint>().role = PaletteRole::Health;
  flash_object.SetActive(true);
  caption_object.SetActive(true);
  // No frame has run since activation, so the tint must already be in place when SetActive
  // returns.
  EXPECT_EQ(Opaque(flash.color), Palette::Of(PaletteRole::HitFlash));
  EXPECT_FLOAT_EQ(flash.color.a, 0.35f);
  EXPECT_EQ(caption.color, Palette::Of(PaletteRole::Health)) << "a text without an image is tinted";
  const Color standard = flash.color;

  GameOptions::Set(GameOptions::kPalette, 1);
  Frames(1);
  // The next check alone would also pass if the option changed nothing and the palette went on
  // returning the old colour.
  EXPECT_NE(flash.color, standard);
  EXPECT_EQ(Opaque(flash.color), Palette::Of(PaletteRole::HitFlash));
  EXPECT_FLOAT_EQ(flash.color.a, 0.35f);
  GameOptions::Set(GameOptions::kPalette, 0);
  Frames(1);
  EXPECT_EQ(flash.color, standard);
}

struct HealthCase {
  const char* name;
  float fill;
  const char* shown;
};

class HealthShown : public LevelWorld, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthShown, AsAWholePercentageOfTheBarsFill) {
  Image& bar = NewImage("Fill");
  Text& number = NewText("Number");
  HealthNumber& health = Object("Health").AddComponent<HealthNumber>();
  health.bar = &bar;
  health.number = &number;
  Frames(1);
  EXPECT_EQ(number.text(), "100") << "a full bar at the start";
  bar.setFillAmount(GetParam().fill);
  Frames(1);
  EXPECT_EQ(number.text(), GetParam().shown);
}

// A fill of 0.666 is 66.6 and shows 67. A fill of 0.003 is 0.3, which plain rounding would show as
// 0, yet it must show 1, so that a living player never reads 0.
INSTANTIATE_TEST_SUITE_P(Fills, HealthShown,
                         ::testing::Values(HealthCase{"Full", 1.0f, "100"}, HealthCase{"ThreeQuarters", 0.75f, "75"},
                                           HealthCase{"RoundsToNearest", 0.666f, "67"},
                                           HealthCase{"ASliverIsOneNotZero", 0.003f, "1"},
                                           HealthCase{"Empty", 0.0f, "0"}),
                         testing_support::ByName());

TEST_F(ReadableHud, TheHealthBarsSequenceIsShownAsANumberTheFrameItLands) {
  UiManager& hud = NewHud();
  Image& bar = NewImage("Fill");
  Text& number = NewText("Number");
  hud.HealthImg = &bar;
  HealthNumber& health = Object("Health").AddComponent<HealthNumber>();
  health.bar = &bar;
  health.number = &number;
  Frames(1);
  hud.HealthBar(0.4f);
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    // The expected number comes from the bar's fill in the same frame, so a number that trailed
    // the bar by one frame would fail on the frame the fill lands.
    EXPECT_EQ(number.text(), bar.fillAmount() == 0.4f ? "40" : "100") << frame;
  }
  // Without this the loop would also pass if the fill never reached 0.4 and the number stayed at
  // 100.
  EXPECT_EQ(number.text(), "40");
}

class Scope : public LevelWorld {
 protected:
  // The AIM face's resting colour, set before the first frame; closing the scope has to bring back
  // exactly this colour, alpha included.
  static constexpr Color kFace{0.1f, 0.1f, 0.1f, 0.85f};
  Scope() {
    zoom.SetActive(false);
    aim_face.color = kFace;
    mark.SetActive(false);
    view.zoomOverlay = &zoom;
    view.crosshair = &crosshair;
    view.aimFace = &aim_face;
    view.aimMark = &mark;
    Frames(1);
  }
  void ExpectScoped(bool scoped) {
    EXPECT_EQ(view.scoped(), scoped);
    EXPECT_EQ(crosshair.activeSelf(), !scoped) << "the HUD crosshair hides under the scope's reticle";
    EXPECT_EQ(mark.activeSelf(), scoped);
    EXPECT_EQ(aim_face.color, scoped ? view.litColor : kFace);
  }
  GameObject& zoom = Object("ZoomOverlay");
  GameObject& crosshair = Object("Crosshair");
  Image& aim_face = NewImage("Aim");
  GameObject& mark = Object("On");
  ScopeView& view = Object("Hud").AddComponent<ScopeView>();
};

TEST_F(Scope, CrosshairAndAimMarkFollowTheOverlayEachTimeItOpensOrCloses) {
  ExpectScoped(false);
  // The second round catches state left over from the first, such as the lit colour being taken
  // for the resting one.
  for (int round = 0; round < 2; ++round) {
    zoom.SetActive(true);
    Frames(1);
    ExpectScoped(true);
    zoom.SetActive(false);  // a release, a reload, a switch, death or pause: the gun closes the overlay
    Frames(1);
    ExpectScoped(false);
  }
}

TEST_F(Scope, TheOverlayShownByTheHudsOwnOperationCounts) {
  UiManager& hud = NewHud();
  hud.ForZoomImg = &zoom;
  hud.ForZoomImgUI(true);
  Frames(1);
  ExpectScoped(true);
  hud.ForZoomImgUI(false);
  Frames(1);
  ExpectScoped(false);
}

}  // namespace
}  // namespace level_tests
