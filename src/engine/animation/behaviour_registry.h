#pragma once
// The state-machine behaviour types content may attach to states, by name,
// and making one behaviour of a state with its field values.
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/controller_data.h"

namespace engine {

// Null for a name never registered with REFLECT_BEHAVIOUR.
BehaviourFactory FindBehaviour(std::string_view name);

// A new behaviour with the content's field values; a value that does not fit
// is a ContentError naming `file` and the behaviour's place.
std::unique_ptr<StateMachineBehaviour> InstantiateBehaviour(const BehaviourDef& def,
                                                            const std::string& file);

}  // namespace engine
