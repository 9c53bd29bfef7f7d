// Pictures painted at run time and the turned window a PictureView shows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/ui/draw_list.h"
#include "engine/ui/picture_mesh.h"
#include "engine/ui/ui_system.h"
#include "platform/ui_picture.h"
#include "support/case_names.h"
#include "support/picture_window.h"
#include "ui_world.h"

namespace {

// Full alpha and full red make painted pixels easy to tell from clear ones, which read alpha 0 in
// the tests below.
constexpr Color kRed{1, 0, 0, 1};

// Pictures are looked up by name and keep their pixels from one request to the next, so Clear
// gives each caller an empty picture. Without it the second pass of the winding loop would read
// the paint of the first. Tests use different names so that they don't share pixels.
Picture& Fresh(const std::string& name, int width = 16, int height = 8) {
  Picture& picture = Picture::Named(name, width, height);
  picture.Clear();
  return picture;
}

TEST(Picture, FillsAConvexPolygonWhicheverWayRoundItsCornersGo) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "clockwise" : "counter-clockwise");
    Picture& picture = Fresh("PolygonWinding");
    // The rectangle runs from x 2 to 10 and y 1 to 5 on whole pixel borders, so it covers columns
    // 2 to 9 and rows 1 to 4 in full. That puts (9, 4) inside, while (10, 4) and (5, 5) lie just
    // past its far edges.
    std::array<Vector2, 4> corners{{{2, 1}, {10, 1}, {10, 5}, {2, 5}}};
    // Exchanging the second and fourth corners walks the same outline backwards: (2, 1), (2, 5),
    // (10, 5), (10, 1).
    if (reversed) std::swap(corners[1], corners[3]);
    picture.FillPolygon(corners, kRed);
    EXPECT_EQ(picture.GetPixel(2, 1), kRed) << "the corner pixel lies inside";
    EXPECT_EQ(picture.GetPixel(9, 4), kRed);
    EXPECT_EQ(picture.GetPixel(10, 4).a, 0.0f) << "right of the edge";
    EXPECT_EQ(picture.GetPixel(5, 5).a, 0.0f) << "above the edge";
    EXPECT_EQ(picture.GetPixel(1, 3).a, 0.0f);
  }
}

TEST(Picture, SmoothsAnEdgeByItsCoverageAndBlendsOverWhatIsThere) {
  Picture& picture = Fresh("PolygonEdges");
  // Opaque blue underneath makes the blend visible: what the red does not cover must still show as
  // blue.
  picture.Clear({0, 0, 1, 1});
  // Its right edge halves column 6; the triangle's slope crosses pixels.
  const Vector2 half_column[] = {{0, 0}, {6.5f, 0}, {6.5f, 8}, {0, 8}};
  // The right edge at 6.5 covers half of column 6. Red gives 1 × 0.5, blue keeps 1 × (1 - 0.5),
  // and alpha comes to 0.5 + 1 × 0.5 = 1. Column 7 is not touched and stays exactly blue.
  picture.FillPolygon(half_column, {1, 0, 0, 1});
  const Color edge = picture.GetPixel(6, 3);
  EXPECT_NEAR(edge.r, 0.5f, 0.01f);
  EXPECT_NEAR(edge.b, 0.5f, 0.01f);
  EXPECT_EQ(edge.a, 1.0f);
  EXPECT_EQ(picture.GetPixel(7, 3), (Color{0, 0, 1, 1}));

  Picture& clear = Fresh("PolygonOverClear");
  // The square ends on whole pixels, so coverage is full and the 0.5 alpha can come from the
  // colour alone.
  const Vector2 half_alpha[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  clear.FillPolygon(half_alpha, {1, 1, 1, 0.5f});
  EXPECT_NEAR(clear.GetPixel(1, 1).a, 0.5f, 0.01f);
  // Over a clear pixel the red must be divided by the resulting alpha, 0.5 / 0.5 = 1. Colour
  // stored already multiplied by alpha would read 0.5 here.
  EXPECT_NEAR(clear.GetPixel(1, 1).r, 1.0f, 0.01f) << "straight alpha keeps the colour";
}

TEST(Picture, ClipsToItsEdgesAndPaintsNothingForTooFewCorners) {
  Picture& picture = Fresh("PolygonClipped");
  // All four corners lie outside the 16 × 8 picture, so both of its opposite corner pixels must be
  // filled although no corner of the polygon falls inside.
  const Vector2 beyond[] = {{-20, -20}, {40, -20}, {40, 40}, {-20, 40}};
  picture.FillPolygon(beyond, kRed);
  EXPECT_EQ(picture.GetPixel(0, 0), kRed);
  EXPECT_EQ(picture.GetPixel(15, 7), kRed);
  EXPECT_EQ(picture.GetPixel(16, 7).a, 0.0f) << "outside the picture reads clear";

  Picture& untouched = Fresh("PolygonLine");
  // Two corners enclose no area. The line between them passes through (4, 2), the pixel read
  // below, so drawing it as a stroke would be noticed.
  const Vector2 line[] = {{0, 0}, {16, 8}};
  untouched.FillPolygon(line, kRed);
  EXPECT_EQ(untouched.GetPixel(4, 2).a, 0.0f);
}

TEST(Picture, IsTheSamePictureByNameAndIsMadeAgainAtANewSize) {
  Picture& first = Fresh("Shared", 8, 8);
  const Vector2 all[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
  first.FillPolygon(all, kRed);
  // Named is called directly here, because Fresh would clear the pixels whose survival is being
  // checked.
  Picture& again = Picture::Named("Shared", 8, 8);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.GetPixel(3, 3), kRed) << "asked for again, it keeps its pixels";
  // Another size under the same name gives a picture of that size with nothing painted on it. The
  // earlier references are not read after this call.
  Picture& bigger = Picture::Named("Shared", 12, 10);
  EXPECT_EQ(bigger.width(), 12);
  EXPECT_EQ(bigger.height(), 10);
  EXPECT_EQ(bigger.GetPixel(3, 3).a, 0.0f);
}

// One point of the view: the pixel offset expected under a given screen offset once the picture is
// turned by the angle in degrees. Both offsets count y upwards.
struct WindowCase {
  const char* name;
  float angle;
  Vector2 screen;   // offset from the rectangle's centre, in layer units
  Vector2 picture;  // offset from the view's centre, in picture pixels
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class PictureWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(PictureWindow, ShowsThePictureTurnedAboutTheRectanglesCentre) {
  Picture& picture = Fresh("Window", 64, 32);
  PictureView view;
  view.picture = &picture;
  view.center = {40, 20};
  view.span = 20;  // 20 pixels across 200 layer units
  view.angle = GetParam().angle;
  engine::UiDrawList list;
  // The rectangle starts at (100, 100) and is 200 × 100, which puts its centre at (200, 150). The
  // view's centre must appear there at whatever angle, since the turn is about that point.
  engine::AddPictureView(list, view, {100, 100, 200, 100});
  ASSERT_EQ(list.vertices.size(), 4u);
  const Vector2 at{200 + GetParam().screen.x, 150 + GetParam().screen.y};  // the rectangle's centre, moved
  // The helper works back from the quad's vertices to the picture position seen at a screen point,
  // so the test does not depend on how the texture is laid out.
  const Vector2 got = testing_support::SampledAt(list, picture, at);
  EXPECT_NEAR(got.x, view.center.x + GetParam().picture.x, 1e-3f);
  EXPECT_NEAR(got.y, view.center.y + GetParam().picture.y, 1e-3f);
}

// The scale is 20 / 200 = 0.1 pixel a unit on both axes, so 100 units right shows 10 pixels right
// and 50 up shows 5 up. A positive angle turns the picture counter-clockwise: at 90 the point 50
// units up shows what lies 5 pixels to the right of the view's centre.
INSTANTIATE_TEST_SUITE_P(
    Views, PictureWindow,
    ::testing::Values(WindowCase{"CentreShowsTheViewsCentre", 0, {0, 0}, {0, 0}},
                      WindowCase{"RightEdgeIsHalfASpanRight", 0, {100, 0}, {10, 0}},
                      WindowCase{"TopEdgeKeepsTheSameScale", 0, {0, 50}, {0, 5}},
                      WindowCase{"QuarterTurnBringsThePicturesRightToTheTop", 90, {0, 50}, {5, 0}},
                      WindowCase{"QuarterTurnBringsThePicturesTopToTheLeft", 90, {-100, 0}, {0, 10}},
                      WindowCase{"HalfTurnShowsTheLeftOnTheRight", 180, {100, 0}, {-10, 0}},
                      WindowCase{"TurnBackBringsThePicturesRightToTheBottom", -90, {0, -50}, {5, 0}}),
    testing_support::ByName());

TEST(PictureWindowEdge, ShowsClearBeyondThePictureAndNothingWithoutASpan) {
  Picture& picture = Fresh("WindowEdge", 4, 4);
  PictureView view;
  view.picture = &picture;
  view.center = {2, 2};
  view.span = 8;  // twice the picture: its outer quarter on each side lies beyond it
  engine::UiDrawList list;
  engine::AddPictureView(list, view, {0, 0, 80, 80});
  ASSERT_EQ(list.vertices.size(), 4u);
  // The texture's outermost texels are the clear margin, so clamping there samples clear.
  EXPECT_LT(list.vertices[0].u, 1.0f / 6.0f);
  // The bounds count 6 texels across: 4 pixels and one margin texel at each side. The view reaches
  // from pixel -2 to pixel 6, so its ends must fall beyond the picture's own share of 1/6 to 5/6.
  EXPECT_GT(list.vertices[2].u, 5.0f / 6.0f);

  // The list still holds the first quad, which would hide whether the next call adds anything.
  list.Clear();
  view.span = 0;
  engine::AddPictureView(list, view, {0, 0, 80, 80});
  EXPECT_TRUE(list.vertices.empty());
  // The span is made valid again so that the missing picture is the one reason left for drawing
  // nothing.
  view.span = 8;
  view.picture = nullptr;
  engine::AddPictureView(list, view, {0, 0, 80, 80});
  EXPECT_TRUE(list.vertices.empty());
}

class PictureOnCanvas : public ui_test::UiWorld {};

TEST_F(PictureOnCanvas, IsDrawnInItsRectangleWhileEnabled) {
  GameObject& canvas = MakeCanvas();
  // Matching the height alone makes the scale 2/3, so 300 units become the 200 pixels expected
  // below.
  canvas.GetComponent<Canvas>()->matchWidthOrHeight = 1;
  GameObject& object = MakeRect(canvas, "Map", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}});
  PictureView& view = object.AddComponent<PictureView>();
  view.picture = &Fresh("OnCanvas", 32, 32);
  view.span = 32;
  view.center = {16, 16};
  view.color = {1, 1, 1, 0.5f};
  // Each call builds the frame anew, so it sees the view's present state. A frame without layers
  // counts as no quads, and otherwise four vertices make one quad.
  const auto quads = [] {
    const auto& layers = engine::Ui().BuildFrame(engine::Screen());
    return layers.empty() ? std::size_t{0} : layers[0].list.vertices.size() / 4;
  };
  ASSERT_EQ(quads(), 1u);
  // This refers into the built frame, so it is read before quads() builds another one. Vertices 0
  // and 2 are opposite corners, and their difference in x is the drawn width.
  const auto& drawn = engine::Ui().BuildFrame(engine::Screen())[0].list.vertices;
  EXPECT_NEAR(drawn[2].x - drawn[0].x, 200.0f, 1e-3f) << "300 canvas units on a 720-high screen";
  EXPECT_EQ(drawn[0].color.a, 0.5f);
  view.setEnabled(false);
  EXPECT_EQ(quads(), 0u);
}

}  // namespace
