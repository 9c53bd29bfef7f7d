// Bullet marks: only fixed scenery takes one; a fixed set of marks, the
// oldest reused when all are showing; each fades after its solid time.
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/transform.h"
#include "player/feedback/BulletFeedback.h"
#include "player/feedback/BulletMarks.h"
#include "player/feedback/MarkRing.h"
#include "support/case_names.h"
#include "support/context_world.h"

namespace {

// One surface: whether it has a body, its tag, and whether a bullet should mark it.
struct SurfaceCase {
  const char* name;
  bool has_body;
  const char* tag;
  bool marked;
};

class MarkedSurfaces : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(MarkedSurfaces, AreStaticSceneryOnly) {
  const SurfaceCase& c = GetParam();
  EXPECT_EQ(TakesBulletMark(c.has_body, c.tag), c.marked);
}

// Wall and Crate share a tag and differ only in the body, so a body alone rules a mark out. The
// rows below Crate have no body and are refused by tag, while "Ground" is accepted like
// "Untagged".
INSTANTIATE_TEST_SUITE_P(Surfaces, MarkedSurfaces,
                         ::testing::Values(SurfaceCase{"Wall", false, "Untagged", true},
                                           SurfaceCase{"Ground", false, "Ground", true},
                                           SurfaceCase{"Crate", true, "Untagged", false},
                                           SurfaceCase{"SoldierBody", false, "Enemy", false},
                                           SurfaceCase{"SoldierHead", false, "Head", false},
                                           SurfaceCase{"TankPart", false, "Tank", false},
                                           SurfaceCase{"Barrel", false, "ExplosiveBarrel", false},
                                           SurfaceCase{"MetalPlate", false, "Metal", false}),
                         testing_support::ByName());

TEST(MarkRing, FillsFreeSlotsThenReusesTheOldest) {
  // Three slots, each solid for 4 seconds and then fading for 2.
  MarkRing ring(3, 4.0f, 2.0f);
  EXPECT_EQ(ring.Place(0.0f), 0);
  EXPECT_EQ(ring.Place(0.5f), 1);
  EXPECT_EQ(ring.Place(1.0f), 2);
  // All three marks are still solid at 1.5, so the ring has to take over one that is showing.
  EXPECT_EQ(ring.Place(1.5f), 0);  // placed at 0.0
  EXPECT_EQ(ring.Place(2.0f), 1);  // placed at 0.5
  EXPECT_EQ(ring.Place(2.5f), 2);
}

TEST(MarkRing, HoldsSolidThenFadesToNothing) {
  MarkRing ring(2, 4.0f, 2.0f);
  EXPECT_EQ(ring.Opacity(1, 0.0f), 0.0f);  // never used
  ring.Place(10.0f);
  EXPECT_EQ(ring.Opacity(0, 10.0f), 1.0f);
  EXPECT_EQ(ring.Opacity(0, 14.0f), 1.0f);
  // Five seconds old: 4 solid, then 1 of the 2 fading, which leaves half.
  EXPECT_FLOAT_EQ(ring.Opacity(0, 15.0f), 0.5f);
  EXPECT_EQ(ring.Opacity(0, 16.0f), 0.0f);
  EXPECT_EQ(ring.Opacity(0, 30.0f), 0.0f);
}

class MarksInTheWorld : public testing_support::ContextWorld {
 protected:
  MarksInTheWorld() {
    FailOnProblems();
    marks = &GameObject::Create("BulletMarks").AddComponent<BulletMarks>();
    // The settings go in before the first frame, and the tests then expect exactly this many
    // marks.
    marks->Count = 2;
    marks->SolidSeconds = 1.0f;
    marks->FadeSeconds = 1.0f;
    Frames(1);
  }
  // The slot is not checked, so it must be below the number of marks made.
  GameObject& Mark(int slot) const { return *marks->marks()[static_cast<std::size_t>(slot)].get(); }

  BulletMarks* marks = nullptr;
};

TEST_F(MarksInTheWorld, AreMadeHiddenAndShowWhereTheyArePlacedFacingTheSurface) {
  ASSERT_EQ(marks->marks().size(), 2u);
  EXPECT_FALSE(Mark(0).activeSelf());
  // The normal has length 2, not 1; the mark must still face along it and sit within 0.02 of the
  // surface.
  marks->Place({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, -2.0f});
  ASSERT_TRUE(Mark(0).activeSelf());
  const Vector3 at = Mark(0).transform().position();
  EXPECT_NEAR(at.x, 1.0f, 1e-5f);
  EXPECT_NEAR(at.y, 2.0f, 1e-5f);
  EXPECT_LT(at.z, 3.0f);  // lifted off the wall toward the shooter
  EXPECT_GT(at.z, 2.98f);
  const Vector3 facing = Mark(0).transform().up();  // the disc's face
  EXPECT_NEAR(facing.z, -1.0f, 1e-4f);
}

TEST_F(MarksInTheWorld, TheThirdMarkMovesTheOldest) {
  marks->Place({0, 0, 0}, {0, 1, 0});
  // A frame between placements gives the marks different ages, so which one is oldest is clear.
  Frames(1);
  marks->Place({5, 0, 0}, {0, 1, 0});
  Frames(1);
  marks->Place({9, 0, 0}, {0, 1, 0});
  EXPECT_NEAR(Mark(0).transform().position().x, 9.0f, 1e-5f);
  EXPECT_NEAR(Mark(1).transform().position().x, 5.0f, 1e-5f);
}

TEST_F(MarksInTheWorld, HideOnceFadedAndAZeroNormalPlacesNone) {
  // A zero normal gives no direction to face, so nothing may be shown.
  marks->Place({0, 0, 0}, {0, 0, 0});
  EXPECT_FALSE(Mark(0).activeSelf());
  marks->Place({0, 0, 0}, {0, 1, 0});
  // One second solid and half of the fade: still showing.
  Seconds(1.5);
  EXPECT_TRUE(Mark(0).activeSelf());
  // About 2.1 seconds in all, past the 2 that solid time and fade add up to.
  Seconds(0.6);
  EXPECT_FALSE(Mark(0).activeSelf());
}

}  // namespace
