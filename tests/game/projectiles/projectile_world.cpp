/*
 * Sets up the physics world that the projectile tests run in and the objects they shoot with and
 * at. The constructor registers the JSON templates, stocks one pool from three of them and runs a
 * frame, so the copies exist before a test body starts. Fire and Eject draw on that pool and
 * return null when it gives nothing, while Throw copies its template directly and so has no stock
 * to run out of. The other builders assemble their objects component by component and return
 * references or pointers for the test to inspect.
 */
#include "projectile_world.h"

#include "engine/core/content/library.h"
#include "enemies/CollisionDetection.h"
#include "level/Variables.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace projectiletest {

namespace {

// Bodies like the game's; the effects are bare tagged objects.
constexpr const char* kTemplates[][2] = {
    {"pool/Bullet", R"({"name": "Bullet", "tag": "Bullet", "layer": 2, "components": [
        {"type": "Rigidbody", "mass": 0.02, "useGravity": false, "collisionDetectionMode": "Continuous"},
        {"type": "SphereCollider", "radius": 0.03},
        {"type": "BulletScript", "destroyAfter": 2, "destroyOnImpact": true,
         "minDestroyTime": 0.5, "maxDestroyTime": 1.5,
         "metalImpactPrefabs": ["effects/MetalSparks", "effects/MetalFlakes"]}]})"},
    {"pool/Blood", R"({"name": "Blood", "tag": "Blood"})"},
    {"pool/SmallCasing", R"({"name": "SmallCasing", "tag": "SmallCasing", "layer": 2, "active": false,
        "components": [
        {"type": "BoxCollider", "size": [0.012, 0.012, 0.024]},
        {"type": "Rigidbody", "mass": 0.008},
        {"type": "AudioSource"},
        {"type": "CasingScript", "despawnTime": 1, "audioSource": ""}]})"},
    {"weapons/Grenade", R"({"name": "Grenade", "layer": 2, "components": [
        {"type": "Rigidbody", "mass": 2},
        {"type": "SphereCollider", "radius": 0.045},
        {"type": "AudioSource"},
        {"type": "GrenadeScript", "explosionPrefab": "effects/Explosion", "BloodFx": "effects/BloodFx",
         "impactSound": ""}]})"},
    {"effects/MetalSparks", R"({"name": "MetalSparks", "tag": "MetalImpact"})"},
    {"effects/MetalFlakes", R"({"name": "MetalFlakes", "tag": "MetalImpact"})"},
    {"effects/Explosion", R"({"name": "Explosion", "tag": "Explosion"})"},
    {"effects/BloodFx", R"({"name": "BloodFx", "tag": "BloodFx"})"},
};

// Passing false to SetParent keeps the child's local pose instead of its world pose, so the
// position is an offset from the parent: {0, 2.2, 0} under an unturned root at {4, 0, 2} ends up
// at {4, 2.2, 2}.
GameObject& Child(GameObject& parent, const std::string& name, Vector3 position = {}) {
  GameObject& child = GameObject::Create(name);
  child.transform().SetParent(&parent.transform(), false);
  child.transform().setLocalPosition(position);
  return child;
}

// The lookup result is dereferenced at once, so the name has to be one that kTemplates registers.
const Template& Original(const char* name) { return *engine::Content().FindTemplate(name); }

Collider& HitCollider(GameObject& model, const std::string& name, const std::string& tag, Vector3 position,
                      EnemyScripts& soldier, bool head) {
  GameObject& part = Child(model, name, position);
  part.setTag(tag);
  Collider* collider = nullptr;
  if (head) {
    SphereCollider& sphere = part.AddComponent<SphereCollider>();
    sphere.setRadius(0.12f);
    collider = &sphere;
  } else {
    BoxCollider& box = part.AddComponent<BoxCollider>();
    // The box is as high as the 0.4 m step between body parts in MakeSoldier, so stacked parts
    // touch without a gap or overlap.
    box.setSize({0.4f, 0.4f, 0.3f});
    collider = &box;
  }
  // The link back to the soldier is what lets a hit on this one part reach the scripts on the
  // root.
  part.AddComponent<CollisionDetection>()._enemyscripts = &soldier;
  return *collider;
}

}  // namespace

TestClip::TestClip(std::string name) {
  data.name = std::move(name);
  // That is 88200 zero samples, two seconds at 44100 samples a second. The clip member was already
  // constructed from data when this body runs, so name and samples are filled in after it.
  data.samples.assign(2 * 44100, 0);
}

ProjectileWorld::ProjectileWorld() {
  UseTemplates(kTemplates);
  // A fixed seed makes the random draws repeat from run to run.
  context.WithPhysics().WithSeed(5);
  FailOnProblems();
  // These counters are static and outlive a single test, so each world starts them from zero.
  Variables::HeadShots = 0;
  Variables::Kills = 0;

  pool_ = &GameObject::Create("Pool").AddComponent<ObjectPooling>();
  // The list has to be in place before the frame below, because that is when the pool makes its
  // copies.
  pool_->_ObjectsToPool = {{kBulletStock, &Original("pool/Bullet"), true},
                           {kBloodStock, &Original("pool/Blood"), false},
                           {kCasingStock, &Original("pool/SmallCasing"), false}};
  Frames(1);  // the pool fills
}

// The copy may have flown before, so its position, rotation and velocity are all overwritten. The
// facing is derived from the velocity, which should therefore not be zero.
GameObject* ProjectileWorld::Fire(Vector3 from, Vector3 velocity) {
  GameObject* bullet = pool_->GetTheObject("Bullet");
  if (!bullet) return nullptr;
  bullet->SetActive(true);
  bullet->transform().SetPositionAndRotation(from, Quaternion::LookRotation(velocity));
  bullet->GetComponent<Rigidbody>()->setVelocity(velocity);
  return bullet;
}

// Only the position is set; the casing keeps whatever rotation the pooled copy had.
GameObject* ProjectileWorld::Eject(Vector3 at) {
  GameObject* casing = pool_->GetTheObject("SmallCasing");
  if (!casing) return nullptr;
  casing->SetActive(true);
  casing->transform().setPosition(at);
  return casing;
}

GrenadeScript& ProjectileWorld::Throw(Vector3 at, Quaternion facing) {
  GameObject& grenade = Instantiate(Original("weapons/Grenade"), at, facing);
  return *grenade.GetComponent<GrenadeScript>();
}

GameObject& ProjectileWorld::Box(const std::string& name, const std::string& tag, Vector3 centre, Vector3 size,
                                 bool trigger) {
  GameObject& box = GameObject::Create(name);
  box.setTag(tag);
  box.transform().setPosition(centre);
  BoxCollider& collider = box.AddComponent<BoxCollider>();
  collider.setSize(size);
  collider.setIsTrigger(trigger);
  return box;
}

GameObject& ProjectileWorld::Floor(float height) {
  // The slab is 1 m thick, so its centre lies half a metre under the wanted surface: height 0
  // gives a centre at -0.5 and a top face at 0.
  return Box("Floor", "Untagged", {0.0f, height - 0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
}

Soldier ProjectileWorld::MakeSoldier(Vector3 feet, int bodyParts) {
  GameObject& root = GameObject::Create("Soldier");
  root.transform().setPosition(feet);
  Soldier soldier;
  soldier.scripts = &root.AddComponent<EnemyScripts>();
  // Soldier::life() reads through LifeFiller, so it must be set before the soldier is handed out.
  soldier.scripts->LifeFiller = &Child(root, "LifeBar", {0.0f, 2.2f, 0.0f}).AddComponent<Image>();
  GameObject& model = Child(root, "Model");
  soldier.scripts->ChildObj = &model;
  soldier.model = &model;
  // With two body parts the centres are at 0.2 and 0.6, and the boxes cover 0 to 0.4 and 0.4 to
  // 0.8 above the feet.
  for (int i = 0; i < bodyParts; ++i) {
    soldier.body.push_back(&HitCollider(model, "Body" + std::to_string(i), "Enemy",
                                        {0.0f, 0.2f + 0.4f * static_cast<float>(i), 0.0f}, *soldier.scripts,
                                        false));
  }
  // The extra 0.12 is the head's radius, so the sphere rests on the topmost box: for two parts its
  // centre is at 0.92 and its lowest point at 0.8.
  soldier.head = &HitCollider(model, "Head", "Head", {0.0f, 0.4f * static_cast<float>(bodyParts) + 0.12f, 0.0f},
                              *soldier.scripts, true);
  return soldier;
}

tankscript& ProjectileWorld::Tank(Vector3 position) {
  GameObject& root = GameObject::Create("Tank");
  root.setTag("Tank");
  root.transform().setPosition(position);
  tankscript& tank = root.AddComponent<tankscript>();
  tank.fillerimg = &Child(root, "LifeBar", {0.0f, 3.0f, 0.0f}).AddComponent<Image>();
  // Raised by 1 m, the 2 m high trigger spans from the root's own height to 2 m above it.
  GameObject& hull = Child(root, "Hull", {0.0f, 1.0f, 0.0f});
  hull.setTag("Tank");
  BoxCollider& trigger = hull.AddComponent<BoxCollider>();
  trigger.setSize({3.0f, 2.0f, 5.0f});
  trigger.setIsTrigger(true);
  return tank;
}

ExplosiveBarrelScript& ProjectileWorld::Barrel(Vector3 position) {
  GameObject& barrel = Box("Barrel", "ExplosiveBarrel", position, {0.6f, 0.9f, 0.6f});
  ExplosiveBarrelScript& script = barrel.AddComponent<ExplosiveBarrelScript>();
  script.setEnabled(false);
  return script;
}

// No mass is set, so the ball keeps the Rigidbody default. With gravity off it stays put until
// something pushes it.
Rigidbody& ProjectileWorld::Ball(Vector3 position, int layer) {
  GameObject& ball = GameObject::Create("Ball");
  ball.setLayer(layer);
  ball.transform().setPosition(position);
  ball.AddComponent<SphereCollider>().setRadius(0.25f);
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  body.setUseGravity(false);
  return body;
}

std::vector<GameObject*> ProjectileWorld::InUse(const std::string& tag) const {
  std::vector<GameObject*> out;
  // A pool entry can be an empty handle, so that is tested before the tag is read. Copies under an
  // inactive parent do not count as in use.
  for (const auto& copy : pool_->PoolToList) {
    if (copy && copy->tag() == tag && copy->activeInHierarchy()) out.push_back(copy.get());
  }
  return out;
}

}  // namespace projectiletest
