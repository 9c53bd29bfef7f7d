// The baked map of a small level: what stands on the floor is drawn, as a
// wall or as cover, and nothing else is.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/level/minimap/minimap_world.h"
#include "level/minimap/MapFootprints.h"
#include "level/minimap/MapPainter.h"
#include "platform/physics.h"
#include "platform/ui_picture.h"
#include "support/case_names.h"

namespace minimaptest {
namespace {

// White for walls and blue for cover differ in the red channel, which is what At uses to tell them
// apart.
const MapColors kColors{{1, 1, 1, 1}, {0, 0, 1, 1}};
enum class Drawn { Wall, Cover, Nothing };

struct Probe {
  const char* name;
  float x, z;  // world
  Drawn drawn;
};

void PrintTo(const Probe& c, std::ostream* out) { *out << c.name; }

class BakedMap : public MiniMapWorld, public ::testing::WithParamInterface<Probe> {
 protected:
  // The level holds one example of each thing to be drawn or left out, and the map is painted only
  // after a frame has run with all of it in place. The tall wall covers x 9.6 to 10.4 and z -6 to
  // 6, so the probes at x 11 and z 6.5 land just outside it.
  BakedMap() {
    Ground(100);
    Box("TallWall", {10, 1.5f, 0}, {0.8f, 3, 12});
    Box("Crate", {-10, 0.6f, 0}, {1.2f, 1.2f, 1.2f});
    // A wall a quarter turn round: drawn along X.
    Box("TurnedWall", {0, 1.5f, -20}, {0.8f, 3, 10}).transform().setRotation(Quaternion::Euler(0, 90, 0));
    // Half a turn of 45°: its corners lie on the axes.
    Box("Diamond", {20, 0.5f, 20}, {2, 1, 2}).transform().setRotation(Quaternion::Euler(0, 45, 0));
    // The roof's underside is at 3.0 m and the lintel's at 4.6 m, so neither stands on the floor.
    Box("Roof", {0, 3.1f, 15}, {6, 0.2f, 6});
    Box("Lintel", {-20, 4.9f, 10}, {4, 0.6f, 1});
    Box("Sensor", {-20, 1, -10}, {2, 2, 2}).GetComponent<BoxCollider>()->setIsTrigger(true);
    GameObject& crate = Box("Loose", {20, 0.5f, -10}, {1, 1, 1});
    crate.AddComponent<Rigidbody>();
    Soldier({5, 0, 20});
    Tank({-20, 0, 25});
    Frames(1);
    PaintMap(picture, area, StaticFootprints(area), kColors);
  }

  // Reads the painted pixel under a world point. Zero alpha means nothing was painted there, so it
  // must be tested before the colour is judged.
  Drawn At(float x, float z) const {
    const Vector2 p = area.ToPixel(x, z);
    const Color c = picture.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    if (c.a == 0.0f) return Drawn::Nothing;
    return c.r > 0.5f ? Drawn::Wall : Drawn::Cover;
  }

  // 4 pixels a metre, 64 m across, centred a little off the origin.
  MapArea area{{2, -3}, 4.0f, 256};
  Picture& picture = Picture::Named("BakedMapTest", 256, 256);
};

TEST_P(BakedMap, DrawsWhatStandsOnTheFloorAndNothingElse) {
  EXPECT_EQ(At(GetParam().x, GetParam().z), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Probes, BakedMap,
    ::testing::Values(Probe{"TallWallIsAWall", 10, 5, Drawn::Wall},
                      Probe{"BesideTheWallIsFloor", 11, 5, Drawn::Nothing},
                      Probe{"PastTheWallsEndIsFloor", 10, 6.5f, Drawn::Nothing},
                      Probe{"ACrateIsCover", -10.3f, 0.3f, Drawn::Cover},
                      Probe{"TheTurnedWallRunsAlongX", 4, -20, Drawn::Wall},
                      Probe{"TheTurnedWallIsThinAlongZ", 4, -19, Drawn::Nothing},
                      Probe{"TheDiamondsMiddle", 20, 20, Drawn::Cover},
                      Probe{"TheDiamondReachesAlongX", 21.2f, 20, Drawn::Cover},
                      Probe{"TheDiamondsBoundsCornerIsEmpty", 20.85f, 20.85f, Drawn::Nothing},
                      Probe{"TheGroundIsNotDrawn", -5, -5, Drawn::Nothing},
                      Probe{"ARoofSlabIsNotDrawn", 0, 15, Drawn::Nothing},
                      Probe{"AnOverheadLintelIsNotDrawn", -20, 10, Drawn::Nothing},
                      Probe{"ATriggerIsNotDrawn", -20, -10, Drawn::Nothing},
                      Probe{"ALooseBodyIsNotDrawn", 20, -10, Drawn::Nothing},
                      Probe{"ASoldierIsNotDrawn", 5, 20, Drawn::Nothing},
                      Probe{"ATankIsNotDrawn", -20, 25, Drawn::Nothing}),
    testing_support::ByName());

TEST_F(MiniMapWorld, BakesOnlyWhatReachesIntoTheAreaAskedFor) {
  Ground(300);
  Box("Near", {0, 1.5f, 10}, {1, 3, 1});
  Box("Far", {0, 1.5f, 120}, {1, 3, 1});
  // The area runs from -32 to 32 m. This box spans x 25 to 55, so it overlaps although its centre
  // at 40 is outside; a test of centres alone would drop it.
  Box("Across", {40, 1.5f, 0}, {30, 3, 1});  // its middle outside, its end inside
  const std::vector<Footprint> footprints = StaticFootprints(MapArea{{0, 0}, 1.0f, 64});
  ASSERT_EQ(footprints.size(), 2u) << "the far box and the ground are left out";
  for (const Footprint& footprint : footprints) EXPECT_EQ(footprint.shape, MapShape::Wall);
}

}  // namespace
}  // namespace minimaptest
