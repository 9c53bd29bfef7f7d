#pragma once
// Reflected types the content tests place in their scenes and templates:
// Loadout has a field of every kind the loader reads.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/event_list.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/template.h"

namespace coretest {

enum class Mode { Idle, Patrol, Chase };

struct Waypoint {
  std::string name;
  Vector3 at;
  float wait = 0.0f;
};

class Loadout : public Component {
 public:
  bool armed = false;
  int rounds = 0;
  float speed = 0.0f;
  double range = 0.0;
  std::string title;
  Vector2 offset;
  Vector3 aim;
  Quaternion facing;
  Color tint;
  Color glow;
  Mode mode = Mode::Idle;
  std::vector<int> clips;
  std::vector<Waypoint> route;
  Waypoint home;
  Handle<GameObject> target;
  Handle<Loadout> partner;
  std::vector<Handle<GameObject>> squad;
  EventList on_fire;
  const Template* spawn = nullptr;

  // What the bound operations did, in order.
  std::vector<std::string> calls;
  void Fire() { calls.push_back("Fire"); }
  void Add(int amount) {
    rounds += amount;
    calls.push_back("Add " + std::to_string(amount));
  }
  void Say(std::string text) { calls.push_back("Say " + text); }
  void Aim(GameObject* at) { calls.push_back("Aim " + (at ? at->name() : std::string("none"))); }
};

// Records, from its created hook, what it could see of the loaded content:
// "value:other-name:other-value".
class FieldProbe : public Component {
 public:
  int value = 0;
  Handle<GameObject> other;
  static std::vector<std::string>& Seen();

 protected:
  void OnCreated() override;
};

}  // namespace coretest

REFLECTED_ENUM(coretest::Mode);
REFLECTED_RECORD(coretest::Waypoint);
