#pragma once
// A context world with physics at 60 frames per second over a small content
// folder: a pool of bullets (with their BulletScript), blood and casings, a
// grenade with its GrenadeScript, and tagged empty effect templates so tests
// can count what was created. Builders lay soldiers, tanks and barrels out as
// the game's templates do. A test that logs a warning or an error fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/clip_data.h"
#include "enemies/EnemyScripts.h"
#include "enemies/ExplosiveBarrelScript.h"
#include "enemies/tankscript.h"
#include "level/ObjectPooling.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "player/BulletScript.h"
#include "player/GrenadeScript.h"
#include "support/context_world.h"

namespace projectiletest {

// A named silent clip of two seconds.
struct TestClip {
  explicit TestClip(std::string name);
  engine::ClipData data;
  AudioClip clip{data};
};

// The soldier layer on the root, its life bar, and the model holding the hit
// colliders, each with a CollisionDetection pointing back to the root.
struct Soldier {
  EnemyScripts* scripts = nullptr;
  GameObject* model = nullptr;
  std::vector<Collider*> body;  // tagged "Enemy"
  Collider* head = nullptr;     // tagged "Head"
  float life() const { return scripts->LifeFiller->fillAmount(); }
};

class ProjectileWorld : public testing_support::ContextWorld {
 protected:
  static constexpr int kBulletStock = 8;
  static constexpr int kBloodStock = 4;
  static constexpr int kCasingStock = 4;
  // The test bullet template's settings.
  static constexpr float kBulletLifetime = 2.0f;
  static constexpr float kMinLinger = 0.5f;
  static constexpr float kMaxLinger = 1.5f;
  static constexpr float kCasingLifetime = 1.0f;

  ProjectileWorld();

  // A bullet from the pool, activated at `from` with `velocity`, as the gun
  // launches one; null when the pool has none.
  GameObject* Fire(Vector3 from, Vector3 velocity);
  // A casing from the pool, activated at `at`, as the gun ejects one.
  GameObject* Eject(Vector3 at);
  // A grenade made from its template, as the gun throws one.
  GrenadeScript& Throw(Vector3 at, Quaternion facing = Quaternion::identity());

  // A static box centred at `centre`.
  GameObject& Box(const std::string& name, const std::string& tag, Vector3 centre, Vector3 size,
                  bool trigger = false);
  // A slab whose top face is at `height`.
  GameObject& Floor(float height = 0.0f);
  // A standing soldier whose feet are at `feet`: `bodyParts` boxes 0.4 m high
  // stacked from the feet, then the head.
  Soldier MakeSoldier(Vector3 feet, int bodyParts = 1);
  // A tank whose root is at `position`, its hull a trigger tagged "Tank" on
  // a child, with its life bar.
  tankscript& Tank(Vector3 position);
  // A barrel tagged "ExplosiveBarrel". Its script is switched off, so being
  // set off shows in its flag and goes no further.
  ExplosiveBarrelScript& Barrel(Vector3 position);
  // A dynamic ball of 0.25 m radius and 1 kg, floating.
  Rigidbody& Ball(Vector3 position, int layer = 0);

  std::vector<GameObject*> InUse(const std::string& tag) const;
  static std::vector<GameObject*> Tagged(const std::string& tag) {
    return GameObject::FindGameObjectsWithTag(tag);
  }
  ObjectPooling& pool() { return *pool_; }

  std::vector<std::string>& warnings = log.problems();

 private:
  ObjectPooling* pool_ = nullptr;
};

}  // namespace projectiletest
