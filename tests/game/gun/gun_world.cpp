/*
 * Builds the small world the gun tests share and gives them ways to drive and observe it. The
 * constructor sets up physics, input, animation, a filled object pool and a HUD; Gun() then
 * assembles a complete weapon and activates it. Tests change input between frames, step time, and
 * read ammo, animator state, pooled copies or grenades. Gun() has to be called before ShotFrames()
 * or State(), which go through the gun it stores.
 */
#include "gun_world.h"

#include "engine/animation/controller_library.h"
#include "engine/audio/audio_system.h"  // AudioSource is built here
#include "engine/core/content/library.h"
#include "level/Variables.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace guntest {

namespace {

// Bodies like the game's: a bullet that sweeps, casings that drop, a grenade.
constexpr const char* kTemplates[][2] = {
    {"Bullet", R"({"name": "Bullet", "tag": "Bullet", "layer": 2, "components": [
        {"type": "SphereCollider", "radius": 0.02},
        {"type": "Rigidbody", "mass": 0.01, "useGravity": false,
         "collisionDetectionMode": "Continuous"}]})"},
    {"SmallCasing", R"({"name": "SmallCasing", "tag": "SmallCasing", "layer": 2, "components": [
        {"type": "BoxCollider", "size": [0.01, 0.01, 0.02]}, {"type": "Rigidbody", "mass": 0.01}]})"},
    {"BigCasing", R"({"name": "BigCasing", "tag": "BigCasing", "layer": 2, "components": [
        {"type": "BoxCollider", "size": [0.015, 0.015, 0.04]}, {"type": "Rigidbody", "mass": 0.02}]})"},
    {"Grenade", R"({"name": "Grenade", "layer": 2, "components": [
        {"type": "SphereCollider", "radius": 0.05}, {"type": "Rigidbody", "mass": 2}]})"},
};

// The offset is set after parenting, so it is relative to the parent whatever the parent's own
// place.
GameObject& Child(GameObject& parent, const std::string& name, Vector3 position = {}) {
  GameObject& child = GameObject::Create(name);
  child.transform().SetParent(&parent.transform(), false);
  child.transform().setLocalPosition(position);
  return child;
}

}  // namespace

AnimatorController* WeaponController() {
  // Loaded on the first call and kept for the life of the process, so the returned pointer stays
  // valid across tests and the files are read once.
  static const auto library =
      engine::AnimatorControllerLibrary::Load(SALVO_SOURCE_DIR "/content/animators");
  return library->Find("weapon");
}

TestClip::TestClip(std::string name) {
  data.name = std::move(name);
  // Silence is enough, as tests compare which clip an audio source holds and not what it sounds
  // like.
  data.samples.assign(4410, 0);
}

GunWorld::GunWorld() {
  // Comes first because the pool entries below look their templates up by name.
  UseTemplates(kTemplates);
  context.WithPhysics().WithScreen({1920, 1080, 1.0f}).WithSeed(7).WithAnimation().WithInput({}, false);
  FailOnProblems();
  // A static that an earlier test may have left on, which would make guns fire unasked.
  Variables::AutoFire = false;

  ObjectPooling& pool = GameObject::Create("Pool").AddComponent<ObjectPooling>();
  for (const char* tag : {"Bullet", "SmallCasing", "BigCasing"})
    pool._ObjectsToPool.push_back({kPooled, engine::Content().FindTemplate(tag), false});
  pool_ = &pool;

  GameObject& hud = GameObject::Create("Hud");
  UiManager& ui = hud.AddComponent<UiManager>();
  // Registered as the HUD; its own start and frame work (ads, flashes) stay out.
  ui.setEnabled(false);
  hud_ammo_ = &Child(hud, "Ammo").AddComponent<Text>();
  ui.ammotxt = hud_ammo_;
  Frames(1);  // the pool fills
}

// Steps the given number of frames and records those in which the ammo fell, counted from 1 at the
// call. If it goes from 30 to 29 during the seventh frame, 7 is recorded. A rise, as after a
// reload, is ignored, and a frame appears once however many cartridges it used.
std::vector<int> GunWorld::ShotFrames(int frames) {
  std::vector<int> fired;
  for (int frame = 1; frame <= frames; ++frame) {
    const int before = gun_->currentAmmo;
    Frames(1);
    if (gun_->currentAmmo < before) fired.push_back(frame);
  }
  return fired;
}

// Press and release use the same finger, so Let() ends exactly the hold that Hold() began. The key
// stays down over any number of frames in between.
void GunWorld::Hold(VirtualKey key) { engine::Controls().Press(key, finger_); }
void GunWorld::Let(VirtualKey key) { engine::Controls().Release(key, finger_); }

// No frame passes between the two, so the gun sees the press in the next frame with the key
// already up.
void GunWorld::Tap(VirtualKey key) {
  Hold(key);
  Let(key);
}

// The axes keep their values over later frames; Stick(0, 0) lets go.
void GunWorld::Stick(float x, float y) {
  engine::Controls().SetAxis("Horizontal", finger_, x);
  engine::Controls().SetAxis("Vertical", finger_, y);
}

GameObject& GunWorld::Box(const std::string& name, const std::string& tag, Vector3 center, Vector3 size) {
  GameObject& box = GameObject::Create(name);
  box.setTag(tag);
  box.transform().setPosition(center);
  box.AddComponent<BoxCollider>().setSize(size);
  return box;
}

// Wires a full weapon with stock values and returns it after its first frame. The optional
// `configure` runs after those values are set, so it can override any of them, and before the
// weapon wakes, so start-up code sees the overrides.
AutomaticGunScriptVarnok& GunWorld::Gun(const std::function<void(AutomaticGunScriptVarnok&)>& configure) {
  GameObject& weapon = GameObject::Create("Weapon");
  // Kept inactive while it is put together; otherwise components would wake as they are added,
  // with their references still empty.
  weapon.SetActive(false);
  GameObject& gun_model = Child(weapon, "Gun");
  MeshRenderer& round = Child(Child(gun_model, "Magazine"), "Round").AddComponent<MeshRenderer>();
  Child(weapon, "LeftHand");
  AudioSource& knife = Child(weapon, "Knife").AddComponent<AudioSource>();
  // The muzzle is not animated, so its ray stays put while shots play.
  GameObject& muzzle = Child(weapon, "Muzzle", kMuzzle);
  AudioSource& shoot = muzzle.AddComponent<AudioSource>();
  ParticleSystem& flash = muzzle.AddComponent<ParticleSystem>();
  // Without this the flash would play on activation and not wait for a shot.
  flash.playOnAwake = false;
  Light& light = muzzle.AddComponent<Light>();
  ParticleSystem& sparks = Child(weapon, "Sparks", kMuzzle).AddComponent<ParticleSystem>();
  sparks.playOnAwake = false;
  GameObject& ejector = Child(weapon, "Ejector", {0.25f, -0.15f, 0.2f});
  GameObject& grenade_point = Child(weapon, "GrenadePoint", {0.0f, 0.0f, 1.0f});

  Camera& gun_camera = GameObject::Create("GunCamera").AddComponent<Camera>();
  gun_camera.fieldOfView = 40.0f;
  Camera& scope_camera = GameObject::Create("ScopeCamera").AddComponent<Camera>();
  scope_camera.gameObject().SetActive(false);

  Animator& animator = weapon.AddComponent<Animator>();
  animator.setController(WeaponController());
  AudioSource& main = weapon.AddComponent<AudioSource>();
  AutomaticGunScriptVarnok& gun = weapon.AddComponent<AutomaticGunScriptVarnok>();
  gun.weaponName = "Test Carbine";
  gun.fireRate = 10.0f;
  gun.ammo = 30;
  gun.autoReloadDelay = 0.5f;
  gun.grenadeSpawnDelay = 0.4f;
  gun.EnemyTags = {"Enemy", "Head"};
  gun.gunCamera = &gun_camera;
  // The same camera as gunCamera, so a zoom written through either field shows in both.
  gun.GunCameraZoom = &gun_camera;
  gun.ZoomCamera = &scope_camera;
  gun.mainAudioSource = &main;
  gun.shootAudioSource = &shoot;
  gun.KnifeAudioSound = &knife;
  gun.muzzleParticles = &flash;
  gun.sparkParticles = &sparks;
  gun.muzzleflashLight = &light;
  gun.bulletInMagRenderer = &round;
  // Filled by position: ejector, muzzle, grenade point. All three are transforms, so a swap would
  // still compile; the sound clips below depend on their order in the same way.
  gun.Spawnpoints = {&ejector.transform(), &muzzle.transform(), &grenade_point.transform()};
  gun.SoundClips = {&shot.clip,   &takeOut.clip, &holster.clip, &reloadEmpty.clip,
                    &reloadLeft.clip, &aim.clip, &knife1.clip,  &knife2.clip};
  gun.GernadeObj = engine::Content().FindTemplate("Grenade");
  // An empty function means the stock gun, so it is tested before the call.
  if (configure) configure(gun);
  weapon.SetActive(true);
  gun_ = &gun;
  Frames(1);
  return gun;
}

std::string GunWorld::State() const { return gun_->anim->GetCurrentAnimatorStateInfo(0).name(); }

// Copies waiting in the pool are inactive, so being active in the hierarchy is what marks one as
// in use. Handles that no longer point to an object are skipped.
std::vector<GameObject*> GunWorld::InUse(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& copy : pool_->PoolToList) {
    if (copy && copy->tag() == tag && copy->activeInHierarchy()) out.push_back(copy.get());
  }
  return out;
}

// Activating each copy takes it out of the spares, so the next request yields another. The loop
// ends when the pool returns null, which leaves nothing for the gun to draw.
void GunWorld::DrainPool(const std::string& tag) {
  while (GameObject* copy = pool_->GetTheObject(tag)) copy->SetActive(true);
}

// Grenades are not pooled, so they are found by name among the world's root objects, in the order
// the world lists them.
std::vector<GameObject*> GunWorld::Grenades() const {
  std::vector<GameObject*> out;
  for (GameObject* root : world.roots()) {
    if (root->name() == "Grenade") out.push_back(root);
  }
  return out;
}

}  // namespace guntest
