#pragma once
// A context world with physics and the touch-controls layer, run at 60 frames
// per second, a fresh in-memory progress store with its DataManager, and
// builders for the level geometry and the player rig the template places: a
// capsule body carrying the controller, with the arms as a child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataManager.h"
#include "engine/input/control_state.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "player/FpsControllerVarnok.h"
#include "support/case_names.h"
#include "support/context_world.h"

namespace playertest {

using testing_support::ByName;

class PlayerWorld : public testing_support::ContextWorld {
 protected:
  static constexpr float kMass = 10.0f;
  static constexpr float kRadius = 0.5f;
  static constexpr float kHeight = 2.0f;

  PlayerWorld();

  // Runs 60 fps frames until `steps` more fixed steps have run.
  void Steps(int steps);

  // Static geometry: the floor's top face at y = 0; boxes centred where given.
  GameObject& Floor();
  GameObject& Box(const std::string& name, Vector3 center, Vector3 size);

  // The player as the template builds it, standing with its feet at `feet`.
  // `configure` runs before the controller's created hook.
  FpsControllerVarnok& Player(Vector3 feet = {},
                              const std::function<void(FpsControllerVarnok&)>& configure = {});
  FpsControllerVarnok& player() { return *player_; }
  Rigidbody& body() { return *player_->GetComponent<Rigidbody>(); }
  Transform& arms() { return *player_->arms; }
  Vector3 horizontalVelocity() {
    const Vector3 v = body().velocity();
    return {v.x, 0.0f, v.z};
  }

  // The touch layer, as the on-screen controls feed it. A stick holds until
  // changed; look drags and presses count in the next frame only.
  void Stick(float x, float y);
  void Drag(float dx, float dy);
  void HoldRun(bool held);
  void PressJump();
  void PressNext();

  DataManager& store() { return *DataManager::instance; }
  std::vector<std::string>& warnings = log.warnings();

 private:
  engine::ControlSource controls_{engine::SourceKind::Screen};
  FpsControllerVarnok* player_ = nullptr;
};

}  // namespace playertest
