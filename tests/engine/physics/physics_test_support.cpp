/*
 * Drives one world per test: the constructor makes it current and empties the journal, the
 * builders then fill it with objects, and running frames advances its physics. Contact
 * notifications land as text in one journal shared by the whole process, which a test takes and
 * empties.
 */
#include "physics_test_support.h"

namespace physicstest {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void ContactJournal::Note(const char* what, const Collider* other) {
  Journal().push_back(gameObject().name() + "." + what + "(" + (other ? other->gameObject().name() : "?") +
                      ")");
}

PhysicsTest::PhysicsTest() {
  engine::World::MakeCurrent(&world);
  Journal().clear();
}

PhysicsTest::~PhysicsTest() {
  // Shut down while the world is still current, so that whatever runs during the shutdown can
  // still reach it.
  world.Shutdown();
  engine::World::MakeCurrent(nullptr);
}

void PhysicsTest::Steps(int steps) {
  // A frame of 1/60 s is shorter than a 0.02 s step, so some frames run no step and the loop
  // watches the fixed clock instead of counting frames. The 1e-9 keeps rounding in that clock from
  // costing an extra step.
  const double target = world.clock().fixed_time() + steps * engine::Clock::kFixedStep - 1e-9;
  while (world.clock().fixed_time() < target) world.RunFrame(kFrame);
}

void PhysicsTest::Frames(int frames) {
  for (int i = 0; i < frames; ++i) world.RunFrame(kFrame);
}

std::vector<std::string> PhysicsTest::TakeJournal() {
  std::vector<std::string> lines = std::move(Journal());
  // A moved-from vector has no promised contents, so it is emptied explicitly.
  Journal().clear();
  return lines;
}

GameObject& PhysicsTest::Object(const std::string& name, Vector3 position) {
  GameObject& object = GameObject::Create(name);
  object.transform().setPosition(position);
  return object;
}

GameObject& PhysicsTest::StaticBox(const std::string& name, Vector3 position, Vector3 size) {
  GameObject& object = Object(name, position);
  Add<BoxCollider>(object).setSize(size);
  return object;
}

GameObject& PhysicsTest::Floor(float half_size) {
  return StaticBox("Floor", {0.0f, -0.5f, 0.0f}, {2.0f * half_size, 1.0f, 2.0f * half_size});
}

Rigidbody& PhysicsTest::Body(GameObject& object, float mass, bool gravity) {
  Rigidbody& body = Add<Rigidbody>(object);
  body.setMass(mass);
  body.setUseGravity(gravity);
  return body;
}

GameObject& PhysicsTest::DynamicSphere(const std::string& name, Vector3 position, float radius,
                                       bool gravity) {
  GameObject& object = Object(name, position);
  Add<SphereCollider>(object).setRadius(radius);
  Body(object, 1.0f, gravity);
  return object;
}

GameObject& PhysicsTest::DynamicBox(const std::string& name, Vector3 position, Vector3 size, bool gravity) {
  GameObject& object = Object(name, position);
  Add<BoxCollider>(object).setSize(size);
  Body(object, 1.0f, gravity);
  return object;
}

}  // namespace physicstest
