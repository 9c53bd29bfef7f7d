// Hits on a soldier: the life bar loses a hundredth per point and never goes
// below empty, the label shows the life in whole percent, every hit pops up a
// score of 5 to 14, and only the hit that empties the bar kills.
#include <set>
#include <string>
#include <vector>

#include "enemies/CollisionDetection.h"
#include "game/soldier/soldier_world.h"
#include "level/Variables.h"
#include "platform/animation.h"
#include "platform/transform.h"

namespace soldiertest {
namespace {

// One row of the table: the points of each hit in order, then the expected fill of the bar from 0
// to 1, the label text and whether the soldier is dead.
struct DamageCase {
  std::string name;
  std::vector<float> hits;
  float life;
  std::string label;
  bool dead;
};

class DamageTable : public SoldierWorld, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTable, LeavesTheBarAndLabel) {
  EnemyScripts& soldier = Soldier();
  for (float points : GetParam().hits) soldier.EnemyBulletHit(points);
  EXPECT_FLOAT_EQ(soldier.LifeFiller->fillAmount(), GetParam().life);
  EXPECT_EQ(soldier.Lifetxt->text(), GetParam().label);
  EXPECT_EQ(soldier.isdead, GetParam().dead);
  // Also guards the rows that reach zero against counting the same death more than once.
  EXPECT_EQ(Variables::Kills, GetParam().dead ? 1 : 0);
}

// A hit of 25 takes 0.25 off the bar. Two hits of 60 would take 1.2, but the bar stops at 0. Half
// a point leaves 0.995, or 99.5 percent, which the label cuts down to 99% instead of rounding up
// to 100%.
INSTANTIATE_TEST_SUITE_P(
    Hits, DamageTable,
    ::testing::Values(DamageCase{"OneBodyShot", {25}, 0.75f, "75%", false},
                      DamageCase{"ThreeBodyShots", {25, 25, 25}, 0.25f, "25%", false},
                      DamageCase{"FourBodyShotsKill", {25, 25, 25, 25}, 0.0f, "0%", true},
                      DamageCase{"OneHeadShotKills", {100}, 0.0f, "0%", true},
                      DamageCase{"OverkillStopsAtEmpty", {60, 60}, 0.0f, "0%", true},
                      DamageCase{"PercentTruncates", {0.5f}, 0.995f, "99%", false},
                      DamageCase{"GrenadeAndBarrel", {10, 25}, 0.65f, "65%", false}),
    [](const ::testing::TestParamInfo<DamageCase>& c) { return c.param.name; });

using SoldierDamage = SoldierWorld;

// Two soldiers stand in the world so that a collider wired to the wrong one shows up. Two hits of
// 25 leave the first at 0.5 while the other is still full, and the head shot then kills only the
// second.
TEST_F(SoldierDamage, EachHitColliderPassesItsDamageToItsSoldier) {
  EnemyScripts& soldier = Soldier();
  EnemyScripts& other = Soldier("Other", {3.0f, 0.0f, 0.0f});
  HitCollider(soldier, "Torso").GetComponent<CollisionDetection>()->EnemyLifeDetection(25.0f);
  HitCollider(soldier, "LeftThigh").GetComponent<CollisionDetection>()->EnemyLifeDetection(25.0f);
  EXPECT_FLOAT_EQ(soldier.LifeFiller->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(other.LifeFiller->fillAmount(), 1.0f);

  HitCollider(other, "Head").GetComponent<CollisionDetection>()->EnemyLifeDetection(100.0f);
  EXPECT_TRUE(other.isdead);
  EXPECT_FALSE(soldier.isdead);
}

TEST_F(SoldierDamage, EveryHitPopsUpAScoreFromFiveToFourteenAndAddsItUp) {
  EnemyScripts& soldier = Soldier();
  std::set<int> seen;
  int total = 0;
  for (int i = 0; i < 300; ++i) {
    // A hit of zero points still draws a score but takes no life, so the soldier survives all 300
    // draws.
    soldier.EnemyBulletHit(0.0f);
    ASSERT_GE(soldier.perhit, 5);
    ASSERT_LE(soldier.perhit, 14);
    ASSERT_EQ(soldier.killtxt->text(), std::to_string(soldier.perhit));
    seen.insert(soldier.perhit);
    total += soldier.perhit;
  }
  // Scores 5 to 14 are ten values. The chance that 300 even draws miss a given one is 0.9 to the
  // power 300, which is practically nothing.
  EXPECT_EQ(seen.size(), 10u) << "both ends are drawn";
  EXPECT_EQ(soldier.TotalScorePerPlayer, total);
}

TEST_F(SoldierDamage, EachHitRestartsThePopUp) {
  EnemyScripts& soldier = Soldier();
  soldier.EnemyBulletHit(25.0f);
  Seconds(1.0);  // past the pop-up's 0.8 s
  soldier.EnemyBulletHit(25.0f);
  Frames(1);
  const AnimatorStateInfo state = soldier.txtanim->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(state.IsName("killtxt"));
  // A pop-up that had simply run on would be at about 1.25 of its length after one second.
  // Restarted, it is a frame in, and 0.1 stands for 0.08 s of its 0.8 s.
  EXPECT_LT(state.normalizedTime(), 0.1f);
}

TEST_F(SoldierDamage, TheLifeDisplayShowsOnTheFirstHitAndFacesTheCamera) {
  EnemyScripts& soldier = Soldier("Soldier", {2.0f, 0.0f, 5.0f});
  camera->transform().setPosition({-4.0f, 3.0f, -6.0f});
  Frames(1);
  EXPECT_FALSE(soldier.EnemyCanvas->activeSelf());

  soldier.EnemyBulletHit(25.0f);
  EXPECT_TRUE(soldier.EnemyCanvas->activeSelf());
  // The turn towards the camera is looked for after a frame has run, not straight after the hit.
  Frames(1);
  // The bar's canvas and the score pop-up are separate objects, and both have to face the camera.
  for (GameObject* shown : {soldier.EnemyCanvas.get(), &soldier.txtanim->gameObject()}) {
    const Transform& t = shown->transform();
    const Vector3 toCamera = (camera->transform().position() - t.position()).normalized();
    EXPECT_GT(Vector3::Dot(t.forward(), toCamera), 0.9999f) << shown->name();
  }

  // A hidden display is left as it is.
  soldier.EnemyCanvas->SetActive(false);
  const Quaternion before = soldier.EnemyCanvas->transform().rotation();
  // The camera moves to the other side, so a display that still followed it would change its
  // rotation.
  camera->transform().setPosition({6.0f, 1.0f, 12.0f});
  Frames(1);
  EXPECT_EQ(soldier.EnemyCanvas->transform().rotation(), before);
}

TEST_F(SoldierDamage, DamageAfterDeathShowsOnTheDisplayButCannotKillAgain) {
  // Asking for five kills keeps this single death from completing the level.
  level().TotalKills = 5;
  EnemyScripts& soldier = Soldier();
  Kill(soldier);
  EXPECT_FALSE(soldier.EnemyCanvas->activeSelf()) << "hidden by the death";
  // Read after the killing blow, which scored as well, so the comparison below covers only the
  // later hit.
  const int score_before = soldier.TotalScorePerPlayer;

  // The late hit brings the display back and scores as usual, while the bar stays at zero and
  // neither a second kill nor a second corpse follows.
  soldier.EnemyBulletHit(25.0f);
  EXPECT_TRUE(soldier.EnemyCanvas->activeSelf());
  EXPECT_FLOAT_EQ(soldier.LifeFiller->fillAmount(), 0.0f);
  EXPECT_EQ(soldier.Lifetxt->text(), "0%");
  EXPECT_GT(soldier.TotalScorePerPlayer, score_before);
  EXPECT_EQ(soldier.killtxt->text(), std::to_string(soldier.perhit));
  EXPECT_EQ(Variables::Kills, 1);
  EXPECT_EQ(InUse("Skeleton"), 1) << "one corpse";
}

}  // namespace
}  // namespace soldiertest
