/*
 * Puts together the scene and the input that the player tests run on. The constructor sets the
 * world up, Floor and Box add static geometry, and Player assembles the rig and remembers its
 * controller for the header's accessors. The input helpers write to the shared touch controls, and
 * those writes reach the controller only when Steps or another frame call runs the world.
 */
#include "player_world.h"

#include "engine/audio/audio_system.h"
#include "engine/store/progress_store.h"
#include "level/Variables.h"
#include "platform/audio.h"
#include "platform/transform.h"

namespace playertest {

PlayerWorld::PlayerWorld() {
  context.WithStore(engine::ProgressStore::OpenInMemory()).WithPhysics().WithInput({}, false);
  // Shared by the whole program rather than held by this world, so they are set here to give each
  // test the same starting values.
  Variables::PlayerDamage = 1.0f;
  Variables::GameStart = true;
  Variables::TimerStart = true;
  GameObject::Create("ProgressStore").AddComponent<DataManager>();
}

void PlayerWorld::Steps(int steps) {
  // The tiny 1e-9 allowance absorbs rounding in the summed fixed time. Without it, a clock a hair
  // short of the target would run one more frame, and perhaps an extra fixed step.
  const double target = world.clock().fixed_time() + steps * engine::Clock::kFixedStep - 1e-9;
  while (world.clock().fixed_time() < target) world.RunFrame(kFrame);
}

GameObject& PlayerWorld::Floor() {
  return Box("Floor", {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
}

GameObject& PlayerWorld::Box(const std::string& name, Vector3 center, Vector3 size) {
  GameObject& box = GameObject::Create(name);
  box.transform().setPosition(center);
  box.AddComponent<BoxCollider>().setSize(size);
  return box;
}

FpsControllerVarnok& PlayerWorld::Player(
    Vector3 feet, const std::function<void(FpsControllerVarnok&)>& configure) {
  GameObject& body = GameObject::Create("Player");
  // Kept inactive while it is built, so the controller already has its arms and whatever
  // `configure` sets when activation runs its created hook.
  body.SetActive(false);
  // Raised by half the capsule's height: with feet at y = 0 the body's centre is at y = 1.
  body.transform().setPosition(feet + Vector3{0.0f, kHeight * 0.5f, 0.0f});
  CapsuleCollider& capsule = body.AddComponent<CapsuleCollider>();
  capsule.setRadius(kRadius);
  capsule.setHeight(kHeight);
  body.AddComponent<Rigidbody>().setMass(kMass);
  body.AddComponent<AudioSource>();
  GameObject& rig = GameObject::Create("Arms");
  rig.transform().SetParent(&body.transform(), false);
  FpsControllerVarnok& controller = body.AddComponent<FpsControllerVarnok>();
  controller.arms = &rig.transform();
  controller.armPosition = {0.0f, 0.6f, 0.0f};
  if (configure) configure(controller);
  body.SetActive(true);
  // player(), body() and arms() go through this pointer, so call Player before them; a second call
  // points them at the newer rig.
  player_ = &controller;
  return controller;
}

void PlayerWorld::Stick(float x, float y) {
  engine::Controls().SetAxis("Horizontal", controls_, x);
  engine::Controls().SetAxis("Vertical", controls_, y);
}

void PlayerWorld::Drag(float dx, float dy) {
  engine::Controls().AddAxisDelta("Mouse X", dx);
  engine::Controls().AddAxisDelta("Mouse Y", dy);
}

void PlayerWorld::HoldRun(bool held) {
  if (held)
    engine::Controls().Press(VirtualKey::R, controls_);
  else
    engine::Controls().Release(VirtualKey::R, controls_);
}

void PlayerWorld::PressJump() {
  // Pressed and released before a frame runs, so the button isn't left held.
  engine::Controls().PressButton("Jump", controls_);
  engine::Controls().ReleaseButton("Jump", controls_);
}

void PlayerWorld::PressNext() {
  engine::Controls().Press(VirtualKey::N, controls_);
  engine::Controls().Release(VirtualKey::N, controls_);
}

}  // namespace playertest
