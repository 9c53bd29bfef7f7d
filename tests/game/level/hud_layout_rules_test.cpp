// The HUD layout's pure parts: which aspect-ratio class a screen is in, the
// store keys a saved layout lives under, and the reasons a layout is refused.
#include <gmock/gmock.h>

#include "level/hud/HudLayoutRules.h"
#include "level/hud/HudLayoutStore.h"
#include "support/case_names.h"

namespace {

// A screen size in pixels and the layout class expected for it.
struct AspectCase {
  const char* name;
  Vector2 screen;
  const char* aspect_class;
};

class AspectClass : public ::testing::TestWithParam<AspectCase> {};

TEST_P(AspectClass, GroupsScreensThatShareALayout) {
  EXPECT_EQ(HudAspectClass(GetParam().screen), GetParam().aspect_class);
}

// The classes go by width over height: 2160/1440 is 1.5 and still "4x3", 1280/800 is 1.6 and
// already "16x9", and 2160/1080 is 2.0 and already "20x9". A screen without a size gets "4x3" too.
INSTANTIATE_TEST_SUITE_P(Screens, AspectClass,
                         ::testing::Values(AspectCase{"Tablet4x3", {1440, 1080}, "4x3"},
                                           AspectCase{"Old3x2", {2160, 1440}, "4x3"},
                                           AspectCase{"Laptop16x10", {1280, 800}, "16x9"},
                                           AspectCase{"Phone16x9", {1920, 1080}, "16x9"},
                                           AspectCase{"Phone18x9", {2160, 1080}, "20x9"},
                                           AspectCase{"Phone20x9", {2400, 1080}, "20x9"},
                                           AspectCase{"Phone21x9", {2520, 1080}, "20x9"},
                                           AspectCase{"NothingYet", {0, 0}, "4x3"}),
                         testing_support::ByName());

// The parts are joined by dots in a fixed order, with false giving "right" and true "left". Saved
// layouts are found by these strings, so changing the format would lose them.
TEST(HudLayoutKeys, NameTheClassTheHandTheControlAndTheValue) {
  EXPECT_EQ(HudLayoutKey("16x9", false, "Fire", "x"), "HudLayout.16x9.right.Fire.x");
  EXPECT_EQ(HudLayoutKey("20x9", true, "Stick", "opacity"), "HudLayout.20x9.left.Stick.opacity");
  EXPECT_NE(HudLayoutKey("4x3", false, "Aim", "size"), HudLayoutKey("16x9", false, "Aim", "size"))
      << "each class keeps its own";
}

// A 1920x1080 screen with the banner and MREC where the overlay puts them.
const Rect kScreen{0, 0, 1920, 1080};
// Rectangles are x, y, width, height with y counted upwards: the banner spans x 480 to 1440 at the
// top edge, the MREC x 0 to 450 and y 0 to 375 in the lower left corner.
const std::vector<HudKeepClear> kAds = {{"the banner", {480, 960, 960, 120}}, {"the MREC", {0, 0, 450, 375}}};

struct RefusalCase {
  const char* name;
  // A piece is its name, its rectangle and a number; two pieces with the same number may overlap.
  std::vector<HudPiece> pieces;
  // Empty when the layout is accepted.
  std::optional<std::string> reason;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesWhatIsWrongOrLetsTheLayoutStand) {
  EXPECT_EQ(HudLayoutRefusal(GetParam().pieces, kScreen, kAds), GetParam().reason);
}

// FIRE at 1800 with width 240 would reach 2040 on a 1920 screen. PAUSE starts at 1300, left of the
// banner's end at 1440, and its top at 1070 is above 960. AIM ends at 1550, so FIRE at 1500 covers
// it, while FIRE at 1550 merely shares an edge and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Refusal,
    ::testing::Values(
        RefusalCase{"ClearOfEverything", {{"FIRE", {1600, 200, 240, 240}, 0}, {"AIM", {1400, 200, 150, 150}, 1}},
                    std::nullopt},
        RefusalCase{"PastTheRightEdge", {{"FIRE", {1800, 200, 240, 240}, 0}}, "FIRE would be off the screen"},
        RefusalCase{"BelowTheBottom", {{"JUMP", {900, -20, 130, 130}, 0}}, "JUMP would be off the screen"},
        RefusalCase{"UnderTheBanner", {{"PAUSE", {1300, 950, 120, 120}, 0}}, "PAUSE would be under the banner"},
        RefusalCase{"UnderTheMrec", {{"MOVE STICK", {300, 40, 320, 320}, 0}}, "MOVE STICK would be under the MREC"},
        RefusalCase{"OverAnotherControl",
                    {{"FIRE", {1500, 200, 240, 240}, 0}, {"AIM", {1400, 200, 150, 150}, 1}},
                    "FIRE would cover AIM"},
        RefusalCase{"OnlyTouching", {{"FIRE", {1550, 200, 240, 240}, 0}, {"AIM", {1400, 200, 150, 150}, 1}},
                    std::nullopt},
        RefusalCase{"SharingTheLeadersPlace",
                    {{"FIRE", {1500, 200, 240, 240}, 0}, {"THROW", {1500, 200, 240, 240}, 0}}, std::nullopt}),
    testing_support::ByName());

}  // namespace
