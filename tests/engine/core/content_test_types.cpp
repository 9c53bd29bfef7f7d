/*
 * Registers the test types with the reflection system, so content can name them and set their
 * members by string key. The keys given here are the ones the JSON in the tests uses, so both must
 * change together. FieldProbe also has its behaviour here: its created hook turns what it sees
 * into one line of a shared static list, which the tests clear before loading and compare
 * afterwards.
 */
#include "content_test_types.h"

#include "platform/game_object.h"

using coretest::FieldProbe;
using coretest::Loadout;
using coretest::Mode;
using coretest::Waypoint;

REFLECT_ENUM(Mode) {
  type.Value("Idle", Mode::Idle).Value("Patrol", Mode::Patrol).Value("Chase", Mode::Chase);
}

REFLECT_TYPE_NAMED(Waypoint, "Waypoint") {
  type.Field("name", &Waypoint::name).Field("at", &Waypoint::at).Field("wait", &Waypoint::wait);
}

// `calls` is not registered because it is a result the operations write, not something content
// sets. The operations are listed by name so that event bindings can find them.
REFLECT_TYPE_NAMED(Loadout, "Loadout") {
  type.Field("armed", &Loadout::armed)
      .Field("rounds", &Loadout::rounds)
      .Field("speed", &Loadout::speed)
      .Field("range", &Loadout::range)
      .Field("title", &Loadout::title)
      .Field("offset", &Loadout::offset)
      .Field("aim", &Loadout::aim)
      .Field("facing", &Loadout::facing)
      .Field("tint", &Loadout::tint)
      .Field("glow", &Loadout::glow)
      .Field("mode", &Loadout::mode)
      .Field("clips", &Loadout::clips)
      .Field("route", &Loadout::route)
      .Field("home", &Loadout::home)
      .Field("target", &Loadout::target)
      .Field("partner", &Loadout::partner)
      .Field("squad", &Loadout::squad)
      .Field("on_fire", &Loadout::on_fire)
      .Field("spawn", &Loadout::spawn)
      .Operation("Fire", &Loadout::Fire)
      .Operation("Add", &Loadout::Add)
      .Operation("Say", &Loadout::Say)
      .Operation("Aim", &Loadout::Aim);
}

REFLECT_TYPE_NAMED(FieldProbe, "FieldProbe") {
  type.Field("value", &FieldProbe::value).Field("other", &FieldProbe::other);
}

namespace coretest {

// A function-local static is built on first use and shared by all probes, so lines pile up across
// scenes and tests until someone clears them.
std::vector<std::string>& FieldProbe::Seen() {
  static std::vector<std::string> seen;
  return seen;
}

void FieldProbe::OnCreated() {
  std::string line = std::to_string(value) + ":";
  if (GameObject* o = other.get()) {
    // The other object may lack a probe; its value is then written as "-", for example "1:Lamp:-".
    const FieldProbe* probe = o->GetComponent<FieldProbe>();
    line += o->name() + ":" + (probe ? std::to_string(probe->value) : "-");
  } else {
    line += "none";
  }
  Seen().push_back(line);
}

}  // namespace coretest
