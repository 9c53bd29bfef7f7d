/*
 * Builds the small world the bot tests play in and closes the loop between the bot and its camera.
 * In each frame the bot polls in the input stage, the touch controls take up what it holds, and
 * FollowControls turns and walks the eye by the resulting axes, so the next poll sees the effect
 * of the last one. Object, Enemy and Wall place things in the world, while UiPath makes the HUD
 * widgets that the config names by path.
 */
#include "bot_world.h"

#include "support/frame_probe.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace bottest {

BotWorld::BotWorld() {
  context.WithPhysics().WithScreen({1920, 1080, 1.0f});
  // As the runtime orders them: the bot, then the layer latches, then the
  // game reads what it holds in its hooks.
  world.SetStage(engine::Stage::InputDevice, [this] {
    // The stage is set before StartBot has made a bot, so frames can run without one.
    if (bot) bot->Poll();
  });
  context.WithInput({}, false);
  testing_support::FrameProbe::Create(testing_support::FrameProbe::Hook::Frame, [this] { FollowControls(); });
  eye_ = &Object("Eye", kEye);
  eye_->setTag("MainCamera");
  eye_->AddComponent<Camera>();
}

// Names the widgets without making them; a test makes those it needs with UiPath. The health bar
// and the move stick are left for the test to set.
BotConfig BotWorld::TestConfig() {
  BotConfig config;
  config.enemy_tags = {"Head", "Enemy"};
  config.briefing_ok = "Canvas/Briefing/Ok";
  config.continue_button = "Canvas/Offer/Continue";
  config.refuse_button = "Canvas/Offer/Refuse";
  config.ammo_text = "Canvas/Ammo";
  return config;
}

void BotWorld::StartBot(BotConfig config, bool take_continue) {
  // A second call replaces the bot, and the new one is built before the old one is destroyed.
  bot = std::make_unique<BotPlayer>(std::move(config), BotPlan{.take_continue = take_continue});
}

GameObject& BotWorld::Object(const std::string& name, Vector3 position, GameObject* parent) {
  GameObject& object = GameObject::Create(name);
  if (parent) object.transform().SetParent(&parent->transform(), false);
  object.transform().setPosition(position);
  return object;
}

GameObject& BotWorld::Enemy(const std::string& tag, Vector3 position, GameObject* parent,
                            Vector3 size) {
  GameObject& object = Object(tag, position, parent);
  object.setTag(tag);
  object.AddComponent<BoxCollider>().setSize(size);
  return object;
}

GameObject& BotWorld::Wall(Vector3 position, Vector3 size, GameObject* parent) {
  GameObject& object = Object("Wall", position, parent);
  object.AddComponent<BoxCollider>().setSize(size);
  return object;
}

GameObject& BotWorld::UiPath(const std::string& path) {
  // Asking for the same path again gives the same object, so widgets under one canvas share their
  // parents.
  if (GameObject* found = world.FindPath(path)) return *found;
  const auto slash = path.rfind('/');
  GameObject& object = GameObject::Create(path.substr(slash == std::string::npos ? 0 : slash + 1));
  if (slash == std::string::npos) {
    object.AddComponent<Canvas>();
  } else {
    // Parents are made from the leaf upwards: "Canvas/Offer/Refuse" makes Refuse, then Offer, then
    // Canvas, which has no slash and so ends the recursion.
    object.transform().SetParent(&UiPath(path.substr(0, slash)).transform(), false);
  }
  UiRect& rect = object.AddComponent<UiRect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  return object;
}

float BotWorld::AimError(Vector3 point) const {
  return Vector3::Angle(eye_->transform().forward(), point - EyePosition());
}

Vector3 BotWorld::EyePosition() const { return eye_->transform().position(); }

void BotWorld::FollowControls() {
  // A full axis held for 18 frames turns the view by 90 degrees. Yaw may grow without limit, but
  // pitch stops a degree short of straight up or down.
  yaw_ += Axis("Mouse X") * kTurnPerFrame;
  pitch_ = Math::Clamp(pitch_ + Axis("Mouse Y") * kTurnPerFrame, -89.0f, 89.0f);
  const Quaternion heading = Quaternion::Euler(0.0f, yaw_, 0.0f);
  eye_->transform().setRotation(heading * Quaternion::Euler(-pitch_, 0.0f, 0.0f));
  // The step uses the yaw alone, so looking up or down does not lift the camera or slow its walk.
  const Vector3 step = heading * Vector3{Axis("Horizontal"), 0.0f, Axis("Vertical")};
  eye_->transform().setPosition(EyePosition() + step * walk_speed * static_cast<float>(kFrame));
}

}  // namespace bottest
