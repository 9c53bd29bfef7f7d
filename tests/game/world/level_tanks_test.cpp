// The player's bullets against the tanks the content places in its levels,
// where a tank sits deep inside its mode's and level's objects rather than at
// the top of the scene.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "enemies/tankscript.h"
#include "gameplay_session.h"
#include "level/ObjectPooling.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace {
using world_testing::GameplaySession;

struct TankLevel {
  int mode;
  int level;
};
// GoogleTest finds this by the argument's type and uses it to print the row in a failure, where it
// would otherwise show raw bytes.
void PrintTo(const TankLevel& row, std::ostream* os) { *os << "mode " << row.mode << " level " << row.level + 1; }

// Keeps only levels that hold a tank, so the test never runs on a level with nothing to shoot at.
std::vector<TankLevel> LevelsWithTanks() {
  std::vector<TankLevel> rows;
  for (int mode = 0; mode < world_testing::kModes; ++mode) {
    for (int level = 0; level < world_testing::kLevelsPerMode; ++level) {
      if (world_testing::kLevels[level].tanks > 0) rows.push_back({mode, level});
    }
  }
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<TankLevel>& info) {
  return "Mode" + std::to_string(info.param.mode) + "Level" + std::to_string(info.param.level + 1);
}

class LevelTank : public ::testing::TestWithParam<TankLevel> {
 protected:
  LevelTank() : session_(GetParam().mode, GetParam().level) {}

  std::vector<tankscript*> Tanks() {
    GameObject& level = *GameplaySession::Levels(GetParam().mode)[GetParam().level];
    return level.GetComponentsInChildren<tankscript>(true);
  }

  // A pooled player bullet dropped onto the hit trigger from just above it,
  // where nothing else stands in its way.
  void ShootDownOnto(const Collider& part) {
    // A missing pool and a pool that gives no bullet both end as null. The ASSERT leaves only this
    // helper; the test itself goes on to its next check.
    GameObject* bullet = ObjectPooling::instance ? ObjectPooling::instance->GetTheObject("Bullet") : nullptr;
    ASSERT_NE(bullet, nullptr);
    const Bounds box = part.bounds();
    const Vector3 down{0.0f, -400.0f, 0.0f};
    bullet->SetActive(true);
    // Starts half a metre above the top of the box, outside the trigger, so the bullet has to
    // enter it. A box centred at 1 m with a half height of 1 m puts it at 2.5 m.
    bullet->transform().SetPositionAndRotation(box.center + Vector3{0.0f, box.extents.y + 0.5f, 0.0f},
                                               Quaternion::LookRotation(down));
    bullet->GetComponent<Rigidbody>()->setVelocity(down);
    session_.game().RunFrames(3);
  }

  GameplaySession session_;
};

// One bullet for each tank: a full bar of 1.0 less 25 of 100 leaves 0.75.
TEST_P(LevelTank, ABulletThroughItsHullCostsItTwentyFive) {
  const std::vector<tankscript*> tanks = Tanks();
  ASSERT_FALSE(tanks.empty());
  for (tankscript* tank : tanks) {
    SCOPED_TRACE(tank->gameObject().path());
    ASSERT_NE(tank->gameObject().transform().parent(), nullptr) << "placed inside the level";
    const Collider* hull = nullptr;
    for (Collider* c : tank->gameObject().GetComponentsInChildren<Collider>()) {
      // A tank may have other colliders; the one wanted is the trigger tagged "Tank", and its
      // bounds tell where to aim.
      if (c->isTrigger() && c->CompareTag("Tank")) hull = c;
    }
    ASSERT_NE(hull, nullptr);
    ASSERT_NE(tank->fillerimg.get(), nullptr);
    ShootDownOnto(*hull);
    EXPECT_FLOAT_EQ(tank->fillerimg->fillAmount(), 0.75f);
  }
}

INSTANTIATE_TEST_SUITE_P(Content, LevelTank, ::testing::ValuesIn(LevelsWithTanks()), RowName);

}  // namespace
