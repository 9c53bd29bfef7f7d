// The keyboard attack and its bullets: one bullet a held frame at 100 m/s,
// passing through the attacker's own body, and 25 points off the shared
// enemy health for a bullet that strikes an enemy-tagged part of an enemy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/ai/AIData.h"
#include "enemies/ai/health/EnemyHealthManager.h"
#include "enemies/ai/health/PlayerAttack.h"
#include "enemies/ai/health/PlayerBullet.h"
#include "engine/core/content/library.h"
#include "engine/input/control_state.h"
#include "platform/physics.h"
#include "platform/template.h"
#include "platform/transform.h"
#include "support/context_world.h"

namespace {

using Brindo::Zelmar::Enemy::AIData;
using Brindo::Zelmar::HealthAndDamage::EnemyHealthManager;
using Brindo::Zelmar::HealthAndDamage::PlayerAttack;
using Brindo::Zelmar::HealthAndDamage::PlayerBullet;

// At 100 m/s a step of a sixtieth of a second covers about 1.7 m, far more than the 0.5 m depth of
// the torso box, so the body asks for continuous collision detection. Gravity is off so that the
// velocity the gun gives stays level.
constexpr const char* kTemplates[][2] = {
    {"Bullet", R"({
      "name": "Bullet",
      "components": [
        {"type": "Rigidbody", "mass": 0.02, "useGravity": false, "collisionDetectionMode": "Continuous"},
        {"type": "SphereCollider", "radius": 0.05}
      ]})"},
};

class AttackWorld : public testing_support::ContextWorld {
 protected:
  AttackWorld() {
    UseTemplates(kTemplates);
    context.WithPhysics().WithInput({}, false);
  }
  // Some tests end with the key still held. The control state is reached through a global
  // accessor, so the fixture lets its keys go here or the next test would start with the key down.
  ~AttackWorld() override { engine::Controls().ReleaseAll(keys); }

  // The key stays down across frames until Hold(false), so the number of frames run in between is
  // the number of held frames.
  void Hold(bool down) {
    if (down)
      engine::Controls().Press(KeyCode::LeftControl, keys);
    else
      engine::Controls().Release(KeyCode::LeftControl, keys);
  }
  // Finds bullets by the exact name the template gives them, among root objects only. A bullet
  // with a parent would not be counted.
  static std::vector<GameObject*> Bullets() {
    std::vector<GameObject*> found;
    for (GameObject* root : engine::AllRootObjects()) {
      if (root->name() == "Bullet") found.push_back(root);
    }
    return found;
  }

  // A body with a gun on it, the muzzle 0.5 m ahead; both face +X.
  PlayerAttack& Attacker() {
    GameObject& body = GameObject::Create("Shooter");
    body.transform().setPosition({0.0f, 1.0f, 0.0f});
    // A yaw of 90 degrees turns local +Z into world +X, which puts the muzzle at (0.5, 1, 0) and
    // is why the firing test expects 100 in velocity.x and 0 in velocity.z.
    body.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    shooter = &body.AddComponent<CapsuleCollider>();
    GameObject& gun = GameObject::Create("Gun");
    gun.transform().SetParent(&body.transform(), false);
    // The gun stays inactive while it is put together, so that PlayerAttack wakes at
    // SetActive(true) with its muzzle child and bullet template already in place.
    gun.SetActive(false);
    GameObject& muzzle = GameObject::Create("BulletSpawnPos");
    muzzle.transform().SetParent(&gun.transform(), false);
    muzzle.transform().setLocalPosition({0.0f, 0.0f, 0.5f});
    PlayerAttack& attack = gun.AddComponent<PlayerAttack>();
    attack.bulletPrefab = engine::Content().FindTemplate("Bullet");
    gun.SetActive(true);
    return attack;
  }

  // An enemy root with AIData; its part "Torso" (tagged `tag`, a box 3 m
  // ahead of the origin along +Z) carries a health manager when asked.
  GameObject& Enemy(const std::string& tag, bool withHealth) {
    // Returns the torso, not the root, so a test that wants the AIData has to go up through the
    // parent. The torso's near face is 2.75 m from the origin, which a bullet at 100 m/s reaches
    // in under 0.03 s.
    GameObject& root = GameObject::Create("Enemy");
    root.AddComponent<AIData>();
    GameObject& torso = GameObject::Create("Torso");
    torso.transform().SetParent(&root.transform(), false);
    torso.transform().setLocalPosition({0.0f, 1.0f, 3.0f});
    torso.setTag(tag);
    torso.AddComponent<BoxCollider>().setSize({1.0f, 1.0f, 0.5f});
    if (withHealth) torso.AddComponent<EnemyHealthManager>();
    return torso;
  }

  // A bullet fired along +Z at the torso, after 0.2 s of flight.
  GameObject& Shoot(const std::string& enemyTag) {
    GameObject& bullet = Instantiate(*engine::Content().FindTemplate("Bullet"), {0.0f, 1.0f, 0.0f}, Quaternion::identity());
    // The bullet is made without a PlayerAttack, so its tag and velocity are set by hand before
    // the first frame runs.
    bullet.AddComponent<PlayerBullet>().enemyTag = enemyTag;
    bullet.GetComponent<Rigidbody>()->setVelocity({0.0f, 0.0f, 100.0f});
    Seconds(0.2);
    return bullet;
  }

  engine::ControlSource keys{engine::SourceKind::Device};
  Collider* shooter = nullptr;
};

TEST_F(AttackWorld, EachHeldFrameFiresOneBulletFromTheMuzzleThatIgnoresTheShootersBody) {
  PlayerAttack& attack = Attacker();
  ASSERT_TRUE(attack.spawnPoint);
  Frames(2);
  EXPECT_TRUE(Bullets().empty()) << "nothing without the key";
  Hold(true);
  // Three held frames must give exactly three bullets. The two frames after the release would show
  // up as a fourth or fifth if firing went on.
  Frames(3);
  Hold(false);
  Frames(2);
  const std::vector<GameObject*> bullets = Bullets();
  ASSERT_EQ(bullets.size(), 3u);
  for (GameObject* bullet : bullets) {
    EXPECT_NE(bullet->GetComponent<PlayerBullet>(), nullptr);
    const Vector3 velocity = bullet->GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(velocity.x, 100.0f, 1e-3f);
    EXPECT_NEAR(velocity.z, 0.0f, 1e-3f);
    EXPECT_TRUE(Physics::GetIgnoreCollision(*bullet->GetComponent<Collider>(), *shooter));
  }
}

TEST_F(AttackWorld, AnotherKeyCanBeChosen) {
  PlayerAttack& attack = Attacker();
  attack.shootKey = KeyCode::Space;
  Hold(true);
  Frames(2);
  EXPECT_TRUE(Bullets().empty());
}

TEST_F(AttackWorld, WithoutAMuzzleItSaysSoAndFiresNothing) {
  GameObject& gun = GameObject::Create("Gun");
  gun.SetActive(false);
  // The template is set, so the absent muzzle is the only thing that can keep this gun from
  // firing.
  gun.AddComponent<PlayerAttack>().bulletPrefab = engine::Content().FindTemplate("Bullet");
  gun.SetActive(true);
  EXPECT_EQ(log.Count("Gun: PlayerAttack has no child named BulletSpawnPos"), 1);
  Hold(true);
  Frames(2);
  EXPECT_TRUE(Bullets().empty());
}

TEST_F(AttackWorld, ABulletOnAnEnemyPartTakesTheEnemysDamageValue) {
  GameObject& torso = Enemy("Enemy", true);
  // The health is a static value shared by the managers, and the test relies on it standing at 100
  // once the enemy has been built.
  ASSERT_EQ(EnemyHealthManager::currentEnemyHealth, 100.0f);
  Object::DestroyNow(Shoot("Enemy"));  // out of the next one's way
  EXPECT_EQ(EnemyHealthManager::currentEnemyHealth, 75.0f) << "25 by default";
  EXPECT_EQ(log.Count("Bullet Hit Enemy"), 1);
  // The manager is already awake when the value changes, so this also shows that the damage is
  // read at the hit: 75 - 40 = 35.
  torso.transform().parent()->gameObject().GetComponent<AIData>()->enemyTakeDamageValue = 40.0f;
  Shoot("Enemy");
  EXPECT_EQ(EnemyHealthManager::currentEnemyHealth, 35.0f);
}

TEST_F(AttackWorld, ABulletIgnoresAPartWithAnotherTag) {
  // The part belongs to an enemy with AIData and a health manager, so only the struck part's own
  // tag can rule the hit out.
  Enemy("Head", true);
  Shoot("Enemy");
  EXPECT_EQ(EnemyHealthManager::currentEnemyHealth, 100.0f);
  EXPECT_EQ(log.Count("Bullet Hit Enemy"), 0);
}

TEST_F(AttackWorld, AnEnemyWithoutAHealthManagerIsSkipped) {
  // No manager is created in this test, so the shared health is set by hand to clear whatever an
  // earlier test left in it.
  EnemyHealthManager::currentEnemyHealth = 100.0f;
  Enemy("Enemy", false);
  Shoot("Enemy");
  EXPECT_EQ(EnemyHealthManager::currentEnemyHealth, 100.0f);
  EXPECT_EQ(log.Count("Bullet Hit Enemy"), 1);
}

TEST_F(AttackWorld, ABulletIsGoneThreeSecondsAfterItAppears) {
  Shoot("Enemy");
  ASSERT_EQ(Bullets().size(), 1u);
  // Shoot has already run 0.2 s, so this checks the bullet at 2.9 s and the next step at 3.1 s,
  // either side of the limit. With no enemy built, nothing is in its way.
  Seconds(2.7);
  EXPECT_EQ(Bullets().size(), 1u);
  Seconds(0.2);
  EXPECT_TRUE(Bullets().empty());
}

}  // namespace
