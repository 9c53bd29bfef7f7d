/*
 * Builds in code the small world that the soldier tests share: floor, camera, counters, HUD and a
 * stocked pool, and on request a soldier or a player. The constructor registers the templates
 * first, since the pool and later each soldier look them up by name, and ends with one frame so
 * that the pool is full when a test starts. Tests then call the soldier's script directly and read
 * the outcome through InUse, Stock and Roots, which count afresh each time.
 */
#include "game/soldier/soldier_world.h"

#include <algorithm>

#include "enemies/CollisionDetection.h"
#include "engine/animation/controller_library.h"
#include "engine/audio/audio_system.h"
#include "engine/core/content/library.h"
#include "engine/render/render_system.h"
#include "engine/store/progress_store.h"
#include "level/GameStatus.h"
#include "level/Variables.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace soldiertest {
namespace {

// Position, angles and scale are all relative to the parent: the object is attached without
// keeping its world placement, then given its local values.
GameObject& Child(GameObject& parent, const std::string& name, Vector3 position = {},
                  Vector3 euler = {}, Vector3 scale = Vector3::one()) {
  GameObject& child = GameObject::Create(name);
  child.transform().SetParent(&parent.transform(), false);
  child.transform().setLocalPosition(position);
  child.transform().setLocalEulerAngles(euler);
  child.transform().setLocalScale(scale);
  return child;
}

GameObject& Part(GameObject& parent, const std::string& name, const char* mesh, Vector3 position,
                 Vector3 scale, Vector3 euler = {}) {
  GameObject& part = Child(parent, name, position, euler, scale);
  part.AddComponent<MeshRenderer>().mesh = Mesh::Find(mesh);
  return part;
}

// Pairs of template name and JSON. The tests lean on these numbers: with a free flight of 2 s and
// four shots a second, 8 or 9 bullets are in the air at once, within a stock of 10. Without
// gravity a bullet keeps the line it was fired on.
constexpr const char* kTemplates[][2] = {
    {"EnemyBullet", R"({
      "name": "EnemyBullet", "tag": "EnemyBullet",
      "components": [
        {"type": "Rigidbody", "mass": 0.02, "useGravity": false, "collisionDetectionMode": "Continuous"},
        {"type": "SphereCollider", "radius": 0.06},
        {"type": "EnemyBullet", "destroyAfter": 2, "destroyOnImpact": false,
         "minDestroyTime": 0.5, "maxDestroyTime": 1}
      ]})"},
    {"Skeleton", R"({"name": "Skeleton", "tag": "Skeleton"})"},
    {"Coins", R"({"name": "Coins", "components": [{"type": "DespawnTimer", "despawnTime": 2}]})"},
    {"Smoke", R"({"name": "Smoke", "components": [{"type": "DespawnTimer", "despawnTime": 3}]})"},
};

// Makes a part hittable. Tag, collider and receiver go on the same object, so that whatever meets
// the collider finds both the kind of hit and the soldier it belongs to.
template <class C>
void HitBox(GameObject& part, EnemyScripts& owner, const char* tag) {
  part.setTag(tag);
  part.AddComponent<C>();
  part.AddComponent<CollisionDetection>()._enemyscripts = &owner;
}

}  // namespace

SoldierWorld::SoldierWorld(PoolStock stock) {
  UseTemplates(kTemplates);
  // The store: the player's options (the kill's rumble) are read from it.
  context.WithStore(engine::ProgressStore::OpenInMemory()).WithPhysics().WithAnimation();
  // Advances the particles by hand in their stage of each frame, by the time the world's clock
  // moved on, so that the muzzle effects run out in step with the rest.
  world.SetStage(engine::Stage::Particles, [this] { engine::SimulateLiveParticles(world.clock().delta()); });
  context.WithAnimatorControllers(engine::AnimatorControllerLibrary::Load(SALVO_SOURCE_DIR "/content/animators"));
  death_clip_.name = "death";
  // All samples are zero, so the clip is silent.
  death_clip_.samples.assign(44100, 0);
  death_sound_ = std::make_unique<AudioClip>(death_clip_);

  // The box is 1 m thick and centred at -0.5, which puts its top at y = 0, the height where feet
  // stand. It reaches 50 m from the centre each way.
  GameObject& floor = GameObject::Create("Floor");
  floor.transform().setPosition({0.0f, -0.5f, 0.0f});
  floor.AddComponent<BoxCollider>().setSize({100.0f, 1.0f, 100.0f});

  camera = &GameObject::Create("Main Camera");
  camera->setTag("MainCamera");
  camera->transform().setPosition({0.0f, 1.7f, -10.0f});
  camera->AddComponent<Camera>();

  GameObject::Create("Variables").AddComponent<Variables>();
  level_ = &GameObject::Create("Level").AddComponent<LevelManager>();
  level_->TotalKills = 3;
  GameObject::Create("Status").AddComponent<GameStatus>();

  GameObject& hud = GameObject::Create("Hud");
  hud.AddComponent<AudioSource>();
  hud_ = &hud.AddComponent<UiManager>();
  kills_ = &Child(hud, "Kills").AddComponent<Text>();
  hud_->Killstxt = kills_;

  pool_ = &GameObject::Create("Pool").AddComponent<ObjectPooling>();
  const engine::ContentLibrary& content = engine::Content();
  // Bullets take their stock and growth from the caller, while corpses have a fixed stock and
  // never grow.
  pool_->_ObjectsToPool = {{stock.bullets, content.FindTemplate("EnemyBullet"), stock.bulletsGrow},
                           {stock.corpses, content.FindTemplate("Skeleton"), false}};
  Frames(1);  // starts: the counters reset, the pool fills
}

// Assembles the soldier piece by piece and fills the script's references by hand. No frame runs
// here, so a test may call the script before the soldier's first frame.
EnemyScripts& SoldierWorld::Soldier(const std::string& name, Vector3 feet) {
  GameObject& root = GameObject::Create(name);
  root.transform().setPosition(feet);
  root.AddComponent<AudioSource>();
  EnemyScripts& soldier = root.AddComponent<EnemyScripts>();

  GameObject& model = Child(root, "Model");
  Animator& body_animator = model.AddComponent<Animator>();
  body_animator.setController(engine::FindAnimatorController("soldier"));
  GameObject& body = Child(model, "Body", {0.0f, 0.95f, 0.0f});
  // Heights add up from the body's 0.95 m: the torso is centred at 1.27 m and the head at 1.73 m
  // above the feet.
  HitBox<CapsuleCollider>(Part(body, "Torso", "Capsule", {0.0f, 0.32f, 0.0f}, {0.4f, 0.33f, 0.26f}),
                          soldier, "Enemy");
  HitBox<SphereCollider>(Part(body, "Head", "Sphere", {0.0f, 0.78f, 0.0f}, {0.25f, 0.26f, 0.25f}),
                         soldier, "Head");
  struct Leg {
    const char* hip;
    const char* thigh;
    float x;
  };
  // Each thigh hangs from a hip object of its own, so turning the hip swings the leg from its top.
  // With the torso this makes three "Enemy" colliders beside the one "Head".
  for (const Leg& leg : {Leg{"LeftLeg", "LeftThigh", -0.11f}, Leg{"RightLeg", "RightThigh", 0.11f}}) {
    GameObject& hip = Child(model, leg.hip, {leg.x, 0.95f, 0.0f});
    HitBox<CapsuleCollider>(Part(hip, leg.thigh, "Capsule", {0.0f, -0.45f, 0.0f}, {0.16f, 0.45f, 0.16f}),
                            soldier, "Enemy");
  }
  soldier.ChildObj = &model;
  soldier._anim = &body_animator;

  GameObject& canvas = Child(root, "EnemyCanvas", {0.0f, 2.1f, 0.0f});
  canvas.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
  Image& bar = Child(canvas, "Life").AddComponent<Image>();
  bar.type = ImageType::Filled;
  soldier.LifeFiller = &bar;
  Text& percent = Child(canvas, "Percent").AddComponent<Text>();
  percent.setText("100%");
  soldier.Lifetxt = &percent;
  canvas.SetActive(false);
  soldier.EnemyCanvas = &canvas;

  GameObject& pop = Child(root, "HitScore", {0.3f, 2.35f, 0.0f});
  Animator& pop_animator = pop.AddComponent<Animator>();
  pop_animator.setController(engine::FindAnimatorController("hit_score"));
  soldier.txtanim = &pop_animator;
  soldier.killtxt = &Child(pop, "Score").AddComponent<Text>();

  // Attached to the root and not to the model, because the model is hidden at death while the
  // rifle has to stay and drop.
  GameObject& rifle = Child(root, "Rifle", {0.1f, 1.05f, 0.3f});
  soldier.MainWeaponObj = &rifle;
  soldier.ChildWeaponsObjs = {&Part(rifle, "Receiver", "Cube", {}, {0.06f, 0.09f, 0.38f}),
                              &Part(rifle, "Barrel", "Cylinder", {0.0f, 0.0f, 0.34f},
                                    {0.03f, 0.16f, 0.03f}, {90.0f, 0.0f, 0.0f})};
  // With the rifle's own offset the muzzle lies 0.82 m ahead of the feet and 1.05 m up.
  GameObject& muzzle = Child(rifle, "Muzzle", {0.0f, 0.0f, 0.52f});
  muzzle.SetActive(false);  // the effects wait for their shots
  soldier.BulletTransform = &muzzle.transform();
  ParticleSystem& flash = muzzle.AddComponent<ParticleSystem>();
  flash.playOnAwake = false;
  flash.looping = false;
  flash.duration = 0.05f;
  flash.startLifetime = 0.06f;
  soldier.MuzzleFlash = &flash;
  ParticleSystem& sparks = Child(muzzle, "Sparks").AddComponent<ParticleSystem>();
  sparks.playOnAwake = false;
  sparks.looping = false;
  sparks.duration = 0.1f;
  sparks.startLifetime = 0.18f;
  soldier.MuzzleSpark = &sparks;
  Light& light = muzzle.AddComponent<Light>();
  light.setEnabled(false);
  soldier.FlashLight = &light;
  // Activated only now, when playOnAwake is off and the light is disabled, so the effects wake up
  // idle.
  muzzle.SetActive(true);
  soldier.bulletForce = kBulletForce;
  soldier.LightDuration = kLightDuration;

  soldier.DeathSound = death_sound_.get();
  soldier.CoinsEffect = engine::Content().FindTemplate("Coins");
  soldier.SmokeEffect = engine::Content().FindTemplate("Smoke");
  return soldier;
}

// Inactive objects are searched too, so a collider is still found after death has hidden the
// model. An unknown name fails the test but returns the model, which keeps the reference valid.
GameObject& SoldierWorld::HitCollider(EnemyScripts& soldier, const std::string& name) {
  for (Collider* collider : soldier.ChildObj->GetComponentsInChildren<Collider>(true)) {
    if (collider->gameObject().name() == name) return collider->gameObject();
  }
  ADD_FAILURE() << "no hit collider " << name;
  return *soldier.ChildObj;
}

// A bare tagged object to aim at. It has no collider, so bullets fly through it.
GameObject& SoldierWorld::PlayerAt(Vector3 position) {
  GameObject& player = GameObject::Create("Player");
  player.setTag("Player");
  player.transform().setPosition(position);
  return player;
}

// Counts copies that are really live in the scene: one that is active itself but sits under an
// inactive parent does not count.
int SoldierWorld::InUse(const std::string& tag) const {
  return static_cast<int>(std::count_if(pool_->PoolToList.begin(), pool_->PoolToList.end(),
                                        [&](const Handle<GameObject>& copy) {
                                          return copy && copy->CompareTag(tag) && copy->activeInHierarchy();
                                        }));
}

// Counts every existing copy with the tag, in use or not, so a pool that has grown shows up here.
int SoldierWorld::Stock(const std::string& tag) const {
  return static_cast<int>(std::count_if(pool_->PoolToList.begin(), pool_->PoolToList.end(),
                                        [&](const Handle<GameObject>& copy) { return copy && copy->CompareTag(tag); }));
}

std::vector<GameObject*> SoldierWorld::Roots(const std::string& name) const {
  std::vector<GameObject*> found;
  for (GameObject* root : world.roots()) {
    if (root->name() == name) found.push_back(root);
  }
  return found;
}

}  // namespace soldiertest
