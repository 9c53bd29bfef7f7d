// Where the minimap puts a point of the world: turning with the view the
// player's heading is up; north-up, north is, and the arrow turns instead.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "level/minimap/MapPlacement.h"
#include "support/case_names.h"

namespace {

struct PlacementCase {
  const char* name;
  float heading;
  bool north_up;
  Vector3 world;  // metres from the player
  Vector2 shown;  // canvas units from the map's centre, at 2 per metre
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class MarkerPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(MarkerPlacement, PutsTheWorldPointWhereTheMapShowsIt) {
  const PlacementCase& c = GetParam();
  // The player stands away from the origin and above the ground, so an offset that forgot to
  // subtract the player's position would fail each case.
  const Vector3 player{100, 3, -50};
  const MapPlacement placement{player, c.heading, c.north_up, 2.0f};
  const Vector2 got = placement.Offset(player + c.world);
  EXPECT_NEAR(got.x, c.shown.x, 1e-4f);
  EXPECT_NEAR(got.y, c.shown.y, 1e-4f);
}

// At heading 45 the point {5, 0, 5} is 7.07 m straight ahead, which at 2 units per metre gives
// 14.14 up. Facing east turns the map a quarter counter-clockwise, so 10 m north becomes 20 units
// to the left.
INSTANTIATE_TEST_SUITE_P(
    Views, MarkerPlacement,
    ::testing::Values(PlacementCase{"NorthUpNorthIsUp", 0, true, {0, 0, 10}, {0, 20}},
                      PlacementCase{"NorthUpEastIsRightWhateverTheHeading", 90, true, {10, 0, 0}, {20, 0}},
                      PlacementCase{"NorthUpHeightIsIgnored", 45, true, {0, 8, -5}, {0, -10}},
                      PlacementCase{"TurningAheadIsUp", 0, false, {0, 0, 10}, {0, 20}},
                      PlacementCase{"TurningFacingEastEastIsUp", 90, false, {10, 0, 0}, {0, 20}},
                      PlacementCase{"TurningFacingEastNorthIsLeft", 90, false, {0, 0, 10}, {-20, 0}},
                      PlacementCase{"TurningFacingSouthNorthIsDown", 180, false, {0, 0, 10}, {0, -20}},
                      PlacementCase{"TurningFacingWestNorthIsRight", -90, false, {0, 0, 10}, {20, 0}},
                      PlacementCase{"TurningFacingNorthEastItIsUp", 45, false, {5, 0, 5}, {0, 14.142136f}}),
    testing_support::ByName());

// One of the two turns is zero in either mode. The signs differ because the map turns against the
// heading to bring it up, while the arrow turns with it.
TEST(MapTurns, TheMapTurnsWithTheViewOrTheArrowDoesNorthUp) {
  const MapPlacement turning{{}, 70, false, 1};
  EXPECT_EQ(turning.MapTurn(), 70.0f);
  EXPECT_EQ(turning.ArrowTurn(), 0.0f) << "the arrow keeps pointing up";
  const MapPlacement north_up{{}, 70, true, 1};
  EXPECT_EQ(north_up.MapTurn(), 0.0f);
  EXPECT_EQ(north_up.ArrowTurn(), -70.0f) << "clockwise on screen, as the heading goes";
}

TEST(MapTurns, HeadingIsClockwiseFromNorthSeenFromAbove) {
  EXPECT_NEAR(HeadingOf({0, 0, 1}), 0.0f, 1e-4f);
  EXPECT_NEAR(HeadingOf({1, 0, 0}), 90.0f, 1e-4f);
  EXPECT_NEAR(HeadingOf({-1, -0.5f, 0}), -90.0f, 1e-4f) << "looking down changes nothing";
  // Due south may come out as 180 or -180, which are the same heading, so the sign is dropped.
  EXPECT_NEAR(std::fabs(HeadingOf({0, 0, -1})), 180.0f, 1e-4f);
  EXPECT_EQ(HeadingOf({0, -1, 0}), 0.0f) << "straight down has no heading";
}

TEST(MapRim, AnOffMapPointIsPinnedToTheEdgeOnItsBearing) {
  // The limit is a half side and the edge itself counts as inside, corners included.
  EXPECT_TRUE(InsideSquare({100, -100}, 100));
  EXPECT_FALSE(InsideSquare({100.5f, 0}, 100));
  const Vector2 inside{30, -40};
  EXPECT_EQ(PinToSquare(inside, 100), inside);
  // Both coordinates are scaled by the same factor to keep the bearing: 100 / 400 turns {400, 100}
  // into {100, 25}. Clamping each coordinate separately would give {100, 100}, a different
  // direction.
  const Vector2 pinned = PinToSquare({400, 100}, 100);
  EXPECT_NEAR(pinned.x, 100.0f, 1e-4f);
  EXPECT_NEAR(pinned.y, 25.0f, 1e-4f) << "the same bearing";
  const Vector2 corner = PinToSquare({-300, -300}, 100);
  EXPECT_NEAR(corner.x, -100.0f, 1e-4f);
  EXPECT_NEAR(corner.y, -100.0f, 1e-4f);
}

}  // namespace
