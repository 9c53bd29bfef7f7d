/*
 * Checks how anchors, pivots, scales and safe-area insets become rectangles, first on the plain
 * functions CanvasScaleFactor and PlaceRect, then on object trees under a canvas. Rectangles start
 * at the lower left with y growing upwards. ScreenRect gives pixels and canvasRect gives canvas
 * units, with the canvas scale factor between them. Several tests change the screen size or the
 * insets and read the same objects again, so results must follow the current state.
 */
#include <cmath>

#include "engine/ui/layout.h"
#include "ui_world.h"

namespace {

using ui_test::ExpectRect;
using ui_test::RectValues;

TEST(CanvasScale, MatchesWidthAndHeightHalfWay) {
  // The factor blends the width and height ratios geometrically: (width / 1920)^(1 - match) *
  // (height / 1080)^match. For 2560x1080 at 0.5 that is sqrt(1.3333 * 1) = 1.1547, where a plain
  // average would give 1.1667. Match 0 follows the width alone, match 1 the height. An empty
  // screen yields 1 rather than 0, so dividing by the factor stays possible.
  const struct {
    Vector2 screen;
    float match;
    float expected;
  } cases[] = {
      {{1280, 720}, 0.5f, 2.0f / 3.0f},
      {{1920, 1080}, 0.5f, 1.0f},
      {{2560, 1080}, 0.5f, std::sqrt(2560.0f / 1920.0f)},  // 21:9
      {{2400, 1080}, 0.5f, std::sqrt(2400.0f / 1920.0f)},  // 20:9
      {{2560, 1080}, 0.0f, 2560.0f / 1920.0f},
      {{2560, 1080}, 1.0f, 1.0f},
      {{0, 1080}, 0.5f, 1.0f},  // a window minimised to nothing
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(engine::CanvasScaleFactor(c.screen, {1920, 1080}, c.match), c.expected, 1e-5f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(PlaceRect, AnchorsPivotsAndStretch) {
  const Rect parent{0, 0, 1000, 500};
  // The anchoring lists lower anchor, upper anchor, pivot, offset and size. The size is added to
  // the span between the anchors, and the pivot lands on the anchor point plus the offset. "moved
  // from the anchor": (1000, 500) moves to (990, 480), and with the pivot at the upper right the
  // rectangle starts at (890, 430). "margins of a stretch": the width is 1000 - 20 = 980.
  const struct {
    const char* what;
    engine::RectAnchoring anchoring;
    Rect expected;
  } cases[] = {
      {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {450, 225, 100, 50}},
      {"pivot at its corner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}}, {500, 250, 100, 50}},
      {"moved from the anchor", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {890, 430, 100, 50}},
      {"fills the parent", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1000, 500}},
      {"margins of a stretch", {{0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}}, {10, 10, 980, 480}},
      {"stretched one way", {{0.25f, 0}, {0.75f, 0}, {0.5f, 0}, {0, 5}, {0, 40}}, {250, 5, 500, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRect(engine::PlaceRect(parent, c.anchoring), c.expected);
  }
}

class Layout : public ui_test::UiWorld {};

TEST_F(Layout, CornerWidgetKeepsItsMarginOnEveryScreen) {
  GameObject& canvas = MakeCanvas();
  GameObject& button = MakeRect(canvas, "Pause", {{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {200, 100}});
  const struct {
    int width, height;
  } screens[] = {{1280, 720}, {1920, 1080}, {2560, 1080}, {2400, 1080}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    SetScreenSize(s.width, s.height);
    // At 1280x720 the factor is 2/3, so the button starts at x = 1280 - 240 * 2/3 = 1120 and is
    // 133.3 pixels wide.
    const float k = canvas.GetComponent<Canvas>()->scaleFactor();
    ExpectRect(ScreenRect(button), {s.width - 240 * k, 40 * k, 200 * k, 100 * k});
    // In canvas units the button keeps its size, while the canvas width itself varies: 1280 /
    // (2/3) = 1920, but 2560 / 1.1547 is about 2217.
    ExpectRect(button.GetComponent<UiRect>()->canvasRect(),
               {s.width / k - 240, 40, 200, 100}, 1e-2f);
  }
}

TEST_F(Layout, NestedRectsPlaceInsideTheirParent) {
  SetScreenSize(1920, 1080);
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeRect(canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {800, 400}});
  GameObject& title = MakeRect(panel, "Title", {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 50}});
  GameObject& bar = MakeRect(panel, "Bar", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 40}});
  GameObject& bare = GameObject::Create("NoRect");
  bare.transform().SetParent(&panel.transform(), false);

  // The panel's centre is (960 + 100, 540), so it starts at (660, 340) and ends at (1460, 740).
  // The title hangs from its upper left corner: 660 + 20 = 680 and 740 - 20 - 50 = 670. The bar is
  // the panel's width less 20, centred: 780 wide from x = 670.
  ExpectRect(ScreenRect(panel), {660, 340, 800, 400});
  ExpectRect(ScreenRect(title), {680, 670, 100, 50});
  ExpectRect(ScreenRect(bar), {670, 520, 780, 40});
  EXPECT_EQ(engine::ScreenRectOf(bare).value().width, 800.0f) << "an object without a UiRect fills its parent";
}

TEST_F(Layout, LocalScaleScalesAboutThePivotAndReachesChildren) {
  SetScreenSize(1920, 1080);
  GameObject& canvas = MakeCanvas();
  GameObject& map = MakeRect(canvas, "MiniMap", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 200}});
  GameObject& marker = MakeRect(map, "Marker", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
  GameObject& badge = MakeRect(canvas, "Badge", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}});

  map.transform().setLocalScale({0.5f, 0.5f, 1.0f});
  badge.transform().setLocalScale({2.0f, 2.0f, 1.0f});
  ExpectRect(ScreenRect(map), {0, 0, 200, 100});
  // Unscaled, the marker lies at (300, 100) in the map's upper right corner. The map's scale of
  // 0.5 about its lower left pivot halves both the position and the size.
  ExpectRect(ScreenRect(marker), {150, 50, 50, 50});
  ExpectRect(ScreenRect(badge), {860, 440, 200, 200});  // grown about its centre

  // A zero scale has to collapse the object and its children to an empty rectangle.
  map.transform().setLocalScale(Vector3::zero());
  ExpectRect(ScreenRect(map), {0, 0, 0, 0});
  ExpectRect(ScreenRect(marker), {0, 0, 0, 0});
}

TEST_F(Layout, HudHoldsFromSixteenByNineToTwentyOneByNine) {
  // Wide screens are the tight case. With width and height weighed equally, 2560x1080 leaves only
  // 1080 / 1.1547, about 935 canvas units of height, so the upper and lower controls move closer
  // together. Stick then ends at 480 and Timer begins at 815.
  GameObject& canvas = MakeCanvas();
  GameObject* hud[] = {
      &MakeRect(canvas, "Timer", {{0, 1}, {0, 1}, {0, 1}, {40, -30}, {260, 90}}),
      &MakeRect(canvas, "Pause", {{1, 1}, {1, 1}, {1, 1}, {-40, -30}, {120, 120}}),
      &MakeRect(canvas, "Stick", {{0, 0}, {0, 0}, {0, 0}, {80, 60}, {420, 420}}),
      &MakeRect(canvas, "Fire", {{1, 0}, {1, 0}, {1, 0}, {-80, 60}, {260, 260}}),
      &MakeRect(canvas, "Crosshair", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120}}),
  };
  const struct {
    int width, height;
  } screens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}, {2400, 1080}, {2560, 1080}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    SetScreenSize(s.width, s.height);
    for (std::size_t i = 0; i < std::size(hud); ++i) {
      const Rect a = ScreenRect(*hud[i]);
      // The small tolerance on the far edges absorbs rounding from the scale factor.
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.xMax() <= s.width + 1e-3f && a.yMax() <= s.height + 1e-3f)
          << hud[i]->name() << " leaves the screen";
      for (std::size_t j = i + 1; j < std::size(hud); ++j) {
        const Rect b = ScreenRect(*hud[j]);
        // Strict comparisons, so rectangles that merely share an edge do not count as overlapping.
        const bool overlap = a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
        EXPECT_FALSE(overlap) << hud[i]->name() << " overlaps " << hud[j]->name();
      }
    }
  }
}

// A notch at the left, a home bar at the bottom: what hangs from a SafeArea
// object's edges moves in by the insets, in pixels whatever the canvas scale;
// what does not ask for it keeps the whole screen.
TEST_F(Layout, SafeAreaKeepsAnchoredControlsClearOfTheInsets) {
  SetScreenSize(2400, 1080);
  GameObject& canvas = MakeCanvas();
  // Following the height alone makes the factor exactly 1 at 1080 pixels, so the values below can
  // be read as pixels.
  canvas.GetComponent<Canvas>()->matchWidthOrHeight = 1.0f;
  GameObject& safe = MakeRect(canvas, "Safe", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  safe.AddComponent<SafeArea>();
  GameObject& stick = MakeRect(safe, "Stick", {{0, 0}, {0, 0}, {0, 0}, {40, 40}, {300, 300}});
  GameObject& pause = MakeRect(safe, "Pause", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {120, 120}});
  GameObject& dim = MakeRect(canvas, "Dim", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  ExpectRect(ScreenRect(stick), {40, 40, 300, 300});

  // The insets are left, top, right, bottom. The safe width is 2400 - 132 - 60 = 2208 and the
  // height 1080 - 50 = 1030, starting at (132, 50).
  engine::SetUnsafeInsets({132, 0, 60, 50});
  ExpectRect(SafeArea::screenRect(), {132, 50, 2208, 1030});
  ExpectRect(ScreenRect(safe), {132, 50, 2208, 1030});
  ExpectRect(ScreenRect(stick), {172, 90, 300, 300});
  ExpectRect(ScreenRect(pause), {2400 - 60 - 20 - 120, 1080 - 20 - 120, 120, 120});
  ExpectRect(ScreenRect(dim), {0, 0, 2400, 1080});  // a full-screen dim still covers the notch

  SetScreenSize(1200, 540);  // half the pixels: canvas units are twice as large, insets are still pixels
  // The factor is now 540 / 1080 = 0.5: the margin of 40 becomes 20 and the size 150, while the
  // insets 132 and 50 are added unscaled.
  ExpectRect(ScreenRect(stick), {132 + 20, 50 + 20, 150, 150});

  // Together 1600 pixels on a 1200 pixel screen; the width must stop at 0 and not turn negative.
  engine::SetUnsafeInsets({800, 0, 800, 0});
  EXPECT_EQ(SafeArea::screenRect().width, 0.0f) << "insets wider than the screen leave nothing, never less";
  // The insets are set by a free function, outside the fixture's members, so they are put back to
  // zero here for the tests that follow.
  engine::SetUnsafeInsets({});
}

TEST_F(Layout, WorldSpaceCanvasIsCentredOnItsPivotInCanvasUnits) {
  GameObject& canvas = MakeCanvas("LifeBar");
  canvas.GetComponent<Canvas>()->renderMode = CanvasRenderMode::WorldSpace;
  UiRect& own = canvas.AddComponent<UiRect>();
  own.sizeDelta = {200, 40};
  GameObject& fill = MakeRect(canvas, "Fill", {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});

  // The origin is the canvas's own pivot, here its middle, so a 200 by 40 canvas runs from (-100,
  // -20) to (100, 20), and the stretched child fills it.
  ExpectRect(fill.GetComponent<UiRect>()->canvasRect(), {-100, -20, 200, 40});
  EXPECT_FALSE(engine::ScreenRectOf(fill)) << "a world-space canvas has no screen rectangle";
  GameObject& loose = GameObject::Create("Loose");
  EXPECT_FALSE(engine::LayOutObject(loose, engine::Screen())) << "not under a canvas";
}

}  // namespace
