// The soldier template in a running game: a small gameplay scene of its own
// over the real content, with the pool a level has and a player to aim at.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "enemies/CollisionDetection.h"
#include "enemies/EnemyScripts.h"
#include "engine/core/content/library.h"
#include "game/soldier/template_scene.h"
#include "level/ObjectPooling.h"
#include "level/Variables.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "support/game_session.h"
#include "support/gameplay_content.h"

namespace soldiertest {
namespace {

using testing_support::GameSession;

const std::string kScene = TemplateScene("enemies/Soldier");

// The soldier's place in the scene; heights and ray origins below are offsets from it.
const Vector3 kFeet = kTemplateFeet;
constexpr float kShotDistance = 15.0f;
constexpr float kHeadHeight = 1.72f;
constexpr float kChestHeight = 1.3f;

// Plays the scene in kScene through a whole game session. Each test gets a fixture, and so a
// session, of its own, which lets a test kill the soldier or empty the pool without preparing the
// scene for the next one.
class SoldierTemplate : public ::testing::Test {
 protected:
  SoldierTemplate()
      : game([this](engine::RunOptions& o) {
          o.content_dir = content.path();
          o.scene = "GamePlay";
        }) {
    // The tests reach straight for the soldier and for ObjectPooling::instance, so the scene has
    // to be up and running before the first of them does.
    game.RunFrames(2);
  }

  // Looks the soldier up afresh on each call. The reference is good only while the soldier exists:
  // some time after its death the root is removed, and whatever has to be checked past that point
  // needs a Handle.
  EnemyScripts& Soldier() {
    GameObject* root = game.world().FindPath("Soldier");
    EXPECT_NE(root, nullptr);
    return *root->GetComponent<EnemyScripts>();
  }
  // Searches the top level of the scene only, so an object parented under another is not found.
  // The result is empty when there is none, which is how the death test notices that the effects
  // have gone.
  std::vector<GameObject*> Roots(const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* root : game.world().roots())
      if (root->name() == name) found.push_back(root);
    return found;
  }
  // A player bullet from 15 m in front of the soldier, at gun speed, flown
  // until it is back in the pool.
  void ShootFromTheFront(float height) {
    GameObject* bullet = ObjectPooling::instance->GetTheObject("Bullet");
    ASSERT_NE(bullet, nullptr);
    const Vector3 from = kFeet + Vector3{0.0f, height, kShotDistance};
    // Placed and turned before it is activated, so that it wakes at the firing point and not where
    // its last flight ended. back() points down the z axis, from 15 m ahead towards the soldier.
    bullet->transform().SetPositionAndRotation(from, Quaternion::LookRotation(Vector3::back()));
    bullet->SetActive(true);
    bullet->GetComponent<Rigidbody>()->setVelocity(Vector3::back() * 400.0f);
    const Handle<GameObject> flying = bullet;
    // At 400 m/s the 15 m take about 0.04 s, so the one second limit only ends a flight that never
    // retires. The wait also guarantees that the hit has been dealt with when the caller checks
    // the soldier.
    ASSERT_TRUE(game.RunUntil([&] { return !flying->activeSelf(); }, 1.0));
  }
  // The first copy in flight, or null when no enemy bullet is active. The pool's list mixes tags
  // and can hold empty handles, hence the three conditions.
  static GameObject* ActiveEnemyBullet() {
    for (const Handle<GameObject>& copy : ObjectPooling::instance->PoolToList)
      if (copy && copy->CompareTag("EnemyBullet") && copy->activeSelf()) return copy.get();
    return nullptr;
  }

  // Must stay above game: members are built in the order of declaration, and the session's setup
  // reads content.path(). They are destroyed in reverse, so the content outlasts the session that
  // uses it.
  testing_support::GameplayContent content{kScene};
  GameSession game;
};

TEST_F(SoldierTemplate, EveryReferenceIsFilledWithTheSoldiersOwnParts) {
  EnemyScripts& soldier = Soldier();
  const Transform& root = soldier.transform();
  ASSERT_TRUE(soldier.ChildObj);
  EXPECT_EQ(soldier._anim.get(), soldier.ChildObj->GetComponent<Animator>());
  ASSERT_TRUE(soldier._anim && soldier._anim->controller());
  EXPECT_EQ(soldier._anim->controller()->name(), "soldier");

  ASSERT_TRUE(soldier.EnemyCanvas);
  EXPECT_FALSE(soldier.EnemyCanvas->activeSelf()) << "hidden until the first hit";
  const Canvas* canvas = soldier.EnemyCanvas->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode, CanvasRenderMode::WorldSpace);
  EXPECT_GT(soldier.EnemyCanvas->transform().position().y, 1.9f) << "above the head";
  ASSERT_TRUE(soldier.LifeFiller && soldier.Lifetxt);
  EXPECT_TRUE(soldier.LifeFiller->transform().IsChildOf(soldier.EnemyCanvas->transform()));
  EXPECT_EQ(soldier.LifeFiller->type, ImageType::Filled);
  EXPECT_EQ(soldier.LifeFiller->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(soldier.LifeFiller->fillAmount(), 1.0f);
  EXPECT_EQ(soldier.Lifetxt->text(), "100%");
  ASSERT_TRUE(soldier.txtanim && soldier.killtxt);
  EXPECT_EQ(soldier.txtanim->controller()->name(), "hit_score");
  EXPECT_TRUE(soldier.killtxt->transform().IsChildOf(soldier.txtanim->transform()));

  ASSERT_NE(soldier.DeathSound, nullptr);
  EXPECT_EQ(soldier.DeathSound->name(), "body_hit");
  EXPECT_NE(soldier.GetComponent<AudioSource>(), nullptr);
  // Compared by pointer: the fields must hold the library's own templates, not lookalike objects.
  EXPECT_EQ(soldier.CoinsEffect, engine::Content().FindTemplate("enemies/Coins"));
  EXPECT_EQ(soldier.SmokeEffect, engine::Content().FindTemplate("enemies/Smoke"));

  ASSERT_TRUE(soldier.MainWeaponObj);
  EXPECT_TRUE(soldier.MainWeaponObj->transform().IsChildOf(root));
  EXPECT_FALSE(soldier.MainWeaponObj->transform().IsChildOf(soldier.ChildObj->transform()))
      << "the weapon must outlive the hidden model";
  ASSERT_FALSE(soldier.ChildWeaponsObjs.empty());
  for (const Handle<GameObject>& part : soldier.ChildWeaponsObjs) {
    ASSERT_TRUE(part);
    EXPECT_TRUE(part->transform().IsChildOf(soldier.MainWeaponObj->transform())) << part->name();
    EXPECT_NE(part->GetComponent<MeshRenderer>(), nullptr) << part->name() << " needs a shape to fit";
  }
  ASSERT_TRUE(soldier.BulletTransform);
  EXPECT_TRUE(soldier.BulletTransform->IsChildOf(soldier.MainWeaponObj->transform()));
  // A band and not an exact value, 50 to 70, so that the content can be tuned a little without
  // breaking the test.
  EXPECT_NEAR(soldier.bulletForce, 60.0f, 10.0f);
  ASSERT_TRUE(soldier.MuzzleFlash && soldier.MuzzleSpark && soldier.FlashLight);
  EXPECT_FALSE(soldier.MuzzleFlash->isPlaying());
  EXPECT_FALSE(soldier.FlashLight->enabled()) << "lit only by a shot";
  EXPECT_NEAR(soldier.LightDuration, 0.05f, 0.02f);
  EXPECT_FALSE(soldier.Playertransform) << "found at the first shot";
}

// Walks the receivers under the model and checks that each sits on the same object as a solid
// collider and points back to this soldier. Without that link a hit would not reach the soldier's
// script.
TEST_F(SoldierTemplate, HasOneHeadAndThreeBodyCollidersEachReportingToIt) {
  EnemyScripts& soldier = Soldier();
  int heads = 0, bodies = 0;
  for (const CollisionDetection* receiver : soldier.ChildObj->GetComponentsInChildren<CollisionDetection>()) {
    const GameObject& part = receiver->gameObject();
    EXPECT_EQ(receiver->_enemyscripts.get(), &soldier) << part.name();
    EXPECT_NE(part.GetComponent<Collider>(), nullptr) << part.name();
    EXPECT_FALSE(part.GetComponent<Collider>()->isTrigger()) << part.name() << ": bullets need a contact";
    // CompareTag gives a bool, which adds 0 or 1 to the count.
    heads += part.CompareTag("Head");
    bodies += part.CompareTag("Enemy");
  }
  EXPECT_EQ(heads, 1);
  EXPECT_EQ(bodies, 3) << "torso and thighs: a grenade takes 10 points per body collider";
  EXPECT_EQ(soldier.gameObject().GetComponentInChildren<Rigidbody>(), nullptr)
      << "a body would report hits on its own object, untagged";
}

// One ray towards the soldier: where it starts, its direction, the layers it can meet, and the tag
// expected on the first collider in its way.
struct RayCase {
  const char* name;
  Vector3 from;  // from the soldier's feet
  Vector3 direction;
  int layers;
  const char* tag;
};

class SoldierRays : public SoldierTemplate, public ::testing::WithParamInterface<RayCase> {};

TEST_P(SoldierRays, MeetAHitColliderFirst) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  // The ray is 30 m long and starts 15 m out, so it passes right through the soldier's place and
  // cannot fall short of it.
  ASSERT_TRUE(Physics::Raycast(kFeet + c.from, c.direction, hit, 30.0f, c.layers));
  EXPECT_EQ(hit.collider()->tag(), c.tag) << hit.collider()->gameObject().path();
  const CollisionDetection* receiver = hit.collider()->GetComponent<CollisionDetection>();
  ASSERT_NE(receiver, nullptr);
  EXPECT_EQ(receiver->_enemyscripts.get(), &Soldier());
}

// Sight and aim rays skip layer 2; bullets meet every layer, so the body
// blocker must sit inside the hit colliders from every side.
INSTANTIATE_TEST_SUITE_P(
    FromAround, SoldierRays,
    ::testing::Values(RayCase{"Head", {0, kHeadHeight, kShotDistance}, Vector3::back(),
                              Physics::DefaultRaycastLayers, "Head"},
                      RayCase{"Chest", {0, kChestHeight, kShotDistance}, Vector3::back(),
                              Physics::DefaultRaycastLayers, "Enemy"},
                      RayCase{"Thigh", {0.11f, 0.6f, kShotDistance}, Vector3::back(),
                              Physics::DefaultRaycastLayers, "Enemy"},
                      RayCase{"ChestAllLayersFront", {0, 1.1f, kShotDistance}, Vector3::back(),
                              Physics::AllLayers, "Enemy"},
                      RayCase{"ChestAllLayersBack", {0, 1.1f, -kShotDistance}, Vector3::forward(),
                              Physics::AllLayers, "Enemy"},
                      RayCase{"ChestAllLayersSide", {kShotDistance, 1.2f, 0}, Vector3::left(),
                              Physics::AllLayers, "Enemy"}),
    [](const ::testing::TestParamInfo<RayCase>& param) { return std::string(param.param.name); });

// The hit goes the whole way, from a flying bullet through the head's collider to the soldier's
// script. Both counters must rise, since a head shot counts as a kill too.
TEST_F(SoldierTemplate, APlayerBulletInTheHeadKillsWithOneShot) {
  ShootFromTheFront(kHeadHeight);
  EnemyScripts& soldier = Soldier();
  EXPECT_TRUE(soldier.isdead);
  EXPECT_EQ(Variables::Kills, 1);
  EXPECT_EQ(Variables::HeadShots, 1);
  EXPECT_EQ(soldier.Lifetxt->text(), "0%");
}

TEST_F(SoldierTemplate, APlayerBulletInTheChestTakesAQuarter) {
  ShootFromTheFront(kChestHeight);
  EnemyScripts& soldier = Soldier();
  EXPECT_FALSE(soldier.isdead);
  EXPECT_EQ(Variables::Kills, 0);
  EXPECT_FLOAT_EQ(soldier.LifeFiller->fillAmount(), 0.75f);
  EXPECT_EQ(soldier.Lifetxt->text(), "75%");
  EXPECT_TRUE(soldier.EnemyCanvas->activeSelf());
  // The score hangs under the animated object, so its world scale includes what the animator does
  // to its parents; a scale of zero would leave it invisible.
  EXPECT_GT(soldier.killtxt->transform().lossyScale().y, 0.0f) << "the hit score pops up";
}

TEST_F(SoldierTemplate, DeathLeavesACorpseDropsTheRifleAndCleansUpAfterTheFinish) {
  EnemyScripts& soldier = Soldier();
  // Handles are taken before the kill because the soldier will be removed while the test still
  // runs. They turn empty when their object goes, whereas the soldier reference must not be used
  // after that.
  const Handle<GameObject> root = &soldier.gameObject();
  const Handle<GameObject> rifle = soldier.MainWeaponObj;
  soldier.EnemyBulletHit(100.0f);

  ASSERT_TRUE(soldier.Obj);
  EXPECT_TRUE(soldier.Obj->activeSelf());
  EXPECT_EQ(soldier.Obj->transform().position(), kFeet);
  EXPECT_FALSE(soldier.ChildObj->activeSelf());
  const auto coins = Roots("Coins");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_LT((coins[0]->transform().position() - kFeet).magnitude(), 1.0f);

  ASSERT_NE(rifle->GetComponent<Rigidbody>(), nullptr);
  // A fall from 1 m takes about 0.45 s, so 1.2 s leaves the rifle time to come to rest as well.
  game.RunFor(1.2);
  // Every part has to reach down to the floor within 5 cm, so a rifle still hanging in the air,
  // sunk in or standing on one end fails.
  for (const Collider* part : rifle->GetComponentsInChildren<Collider>()) {
    EXPECT_NEAR(part->bounds().min().y, 0.0f, 0.05f) << part->gameObject().name() << " lies on the floor";
  }
  EXPECT_LT((rifle->transform().position() - kFeet).magnitude(), 1.5f);

  // The handle becomes empty when the soldier is removed. The smoke is looked for right
  // afterwards, before it has had time to despawn.
  ASSERT_TRUE(game.RunUntil([&] { return !root; }, 2.0));
  const auto smoke = Roots("Smoke");
  ASSERT_EQ(smoke.size(), 1u);
  EXPECT_EQ(smoke[0]->transform().position(), kFeet);
  ASSERT_TRUE(game.RunUntil([&] { return Roots("Coins").empty() && Roots("Smoke").empty(); }, 5.0))
      << "the effects remove themselves";
}

TEST_F(SoldierTemplate, FiresAPooledBulletAtThePlayerThatRetiresAfterItsFlight) {
  EnemyScripts& soldier = Soldier();
  // Called directly, without waiting for the soldier's own timing. No player has been assigned, so
  // the shot has to find the one in the scene itself.
  soldier.BulletFire();
  GameObject* bullet = ActiveEnemyBullet();
  ASSERT_NE(bullet, nullptr);
  const Vector3 player = game.world().FindPath("Player")->transform().position();
  const Vector3 muzzle = soldier.BulletTransform->position();
  EXPECT_GT(muzzle.z, kFeet.z + 0.5f) << "the muzzle is clear of the body";
  const Vector3 velocity = bullet->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(velocity.magnitude(), soldier.bulletForce, 1e-3f);
  // A dot product of unit vectors above 0.9999 means that the flight is less than about 0.8
  // degrees off the line from the muzzle to the player.
  EXPECT_GT(Vector3::Dot(velocity.normalized(), (player - muzzle).normalized()), 0.9999f);

  const Handle<GameObject> flying = bullet;
  const double fired = game.world().clock().time();
  // Together with the check below this bounds the flight: it has to last more than 2 s and end
  // within 4 s.
  ASSERT_TRUE(game.RunUntil([&] { return !flying->activeSelf(); }, 4.0));
  EXPECT_GT(game.world().clock().time() - fired, 2.0) << "a free flight of its authored length";
}

}  // namespace
}  // namespace soldiertest
