#pragma once
// A current world with its physics, driven at 60 frames per second so that
// fixed steps fall as they do in the game, plus builders for bodies and
// colliders and a journal of the notifications objects receive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "support/case_names.h"
#include "support/log_capture.h"

namespace physicstest {

// "receiver.Begin(other)", "receiver.Stay(other)", "receiver.Trigger(other)":
// other is the object of the collider the notification names.
std::vector<std::string>& Journal();

using testing_support::ByName;

class ContactJournal : public Component {
 protected:
  void OnContactBegin(const Collision& collision) override { Note("Begin", collision.collider()); }
  void OnContactStay(const Collision& collision) override { Note("Stay", collision.collider()); }
  void OnTriggerEnter(Collider& other) override { Note("Trigger", &other); }

 private:
  void Note(const char* what, const Collider* other);
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr float kStep = 0.02f;

  PhysicsTest();
  ~PhysicsTest() override;

  // Runs 60 fps frames until `steps` more fixed steps have run.
  void Steps(int steps = 1);
  void Frames(int frames);
  std::vector<std::string> TakeJournal();
  // Log lines written during the test.
  const std::vector<std::string>& logged() const { return log_.all(); }

  GameObject& Object(const std::string& name, Vector3 position = {});
  // A static box (no body) centred at `position`.
  GameObject& StaticBox(const std::string& name, Vector3 position, Vector3 size);
  // The standard floor: its top face at y = 0.
  GameObject& Floor(float half_size = 50.0f);
  // A body with one collider on its own object.
  Rigidbody& Body(GameObject& object, float mass = 1.0f, bool gravity = true);
  GameObject& DynamicSphere(const std::string& name, Vector3 position, float radius, bool gravity = true);
  GameObject& DynamicBox(const std::string& name, Vector3 position, Vector3 size, bool gravity = true);

  template <class T>
  static T& Add(GameObject& object) {
    return object.AddComponent<T>();
  }

  testing_support::LogCapture log_;
  engine::World world;
  engine::PhysicsWorld physics{world};
};

}  // namespace physicstest
