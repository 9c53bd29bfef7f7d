#pragma once
// The layout rule of a phone held in landscape, checked from the widgets'
// rectangles on the current world's screen-space canvases, laid out for the
// current screen:
//  - no two visible controls (buttons, key buttons, sliders, sticks) or texts
//    overlap; an ancestor and its descendant never count, and what a visible
//    full-screen pointer-blocking panel covers is hidden by it and left out;
//  - none lies in the banner area (top centre) or the MREC area (bottom
//    left), sized and placed as the ad overlay places those views;
//  - none reaches past the screen's safe part (the screen less its unsafe
//    insets: off the screen, when it has none).
// A text counts by the box its lines take up, not its whole rectangle.
// The ad overlay's own canvas is the ads, not a screen: it is not checked.
//
//   testing_support::GameSession game([](engine::RunOptions& o) { o.scene = "MainMenu"; });
//   game.RunFor(1.0);  // panels in place: a sliding one is checked where it is
//   for (const testing_support::ScreenSize& screen : testing_support::kLandscapeScreens) {
//     SCOPED_TRACE(screen.name);
//     testing_support::UseScreen(screen);
//     EXPECT_THAT(testing_support::LayoutProblems(), ::testing::IsEmpty());
//   }
//   engine::SetScreen({});  // or leave it to the next test's set-up
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/window/screen.h"
#include "platform/math.h"

namespace testing_support {

struct ScreenSize {
  const char* name;
  int width;
  int height;
  engine::ScreenInsets unsafe{};
};

// 4:3, 16:9, 20:9 and 21:9, 1080 pixels high.
inline constexpr ScreenSize kLandscapeScreens[] = {
    {"4x3", 1440, 1080}, {"16x9", 1920, 1080}, {"20x9", 2400, 1080}, {"21x9", 2520, 1080}};
// The same with the insets such devices have held in landscape: a tablet's
// home bar; a phone's notch on either side (either way up) and its home bar.
inline constexpr ScreenSize kInsetLandscapeScreens[] = {{"4x3-home-bar", 1440, 1080, {0, 0, 0, 40}},
                                                        {"16x9-notch", 1920, 1080, {96, 0, 96, 40}},
                                                        {"20x9-notch", 2400, 1080, {96, 0, 96, 40}},
                                                        {"21x9-notch", 2520, 1080, {96, 0, 96, 40}}};

// The headless screen's size and insets from now on; the next layout is for it.
void UseScreen(const ScreenSize& size);

// Where the ad overlay shows a banner at the top centre and an MREC at the
// bottom left on the current screen, in pixels (each view a direct child of
// the overlay's canvas); nothing without the overlay.
struct AdAreas {
  Rect banner;
  Rect mrec;
};
std::optional<AdAreas> AdViewAreas();

// Each fault as a readable line naming the objects' paths; empty when the
// layout keeps the rule. Without the ad overlay in the world, says so.
std::vector<std::string> LayoutProblems();

// The fight's own rule beside those: no control in the middle third of the
// screen (the middle third of its width and of its height), where the eyes,
// the crosshair and the target are.
std::vector<std::string> MiddleThirdProblems();

// LayoutProblems on each of `screens` in turn, each line led by the screen's
// name; the screen stays the last of them. The fight's variant adds
// MiddleThirdProblems.
std::vector<std::string> LandscapeLayoutProblems(std::span<const ScreenSize> screens = kLandscapeScreens);
std::vector<std::string> LandscapeFightLayoutProblems(std::span<const ScreenSize> screens = kLandscapeScreens);

}  // namespace testing_support
