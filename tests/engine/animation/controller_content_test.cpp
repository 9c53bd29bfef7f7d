// Controller files are refused at load with the file and the place of the
// fault.
#include <string>

#include "animation_test_support.h"

namespace animtest {
namespace {

using ::testing::HasSubstr;

// One faulty controller and the error it must raise. The text is a whole controller file, so a
// case can break anything from the JSON syntax down to a single condition.
struct FaultCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique in the suite.
  std::string name;
  std::string json;
  std::string message;
};

// A valid controller with `state` as the body of its one state A and
// `transitions` as its transitions list.
std::string WithState(const std::string& state, const std::string& transitions = "[]") {
  // Both arguments are pasted in as raw JSON, so `state` has to be an object and `transitions` a
  // list; WithState("{}") yields "A": {} and so a state without a length. B is there as a valid
  // target for transitions. The parameters are one trigger and one int and no bool, which is why a
  // condition on a bool "Go" fails by type and one on a bool "Nope" fails by name.
  return R"({"parameters": {"Go": {"type": "trigger"}, "Count": {"type": "int"}},
             "layers": [{"defaultState": "A", "states": {"A": )" +
         state + R"(, "B": {"length": 1}}, "transitions": )" + transitions + "}]}";
}

std::string WithTransition(const std::string& transition) {
  // The state gets a valid length so that the transition is the only thing left to refuse.
  // Wrapping it in a list of one is why the expected places start with layers[0].transitions[0].
  return WithState(R"({"length": 1})", "[" + transition + "]");
}

// Built on the plain GoogleTest base rather than AnimatorTest: loading alone raises these errors,
// so no world and no frames are needed.
class ControllerFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ControllerFaultTest, NamesTheFileAndThePlace) {
  // File name and message are joined into one string before the search, so the place must follow
  // the file directly. Places use dots for keys and brackets for list positions counted from 0: in
  // position[1][0] the first index picks the second key and the second index picks its time.
  EXPECT_THAT(LoadError(GetParam().json), HasSubstr("animators/test.json: " + GetParam().message));
}

// A case should hold one fault, or rely on the order of checks. "ParameterType" and
// "ParameterDefault" have an empty layer list, itself a fault, so they also pin that parameters
// are checked before layers; "UnknownKey" does the same for unknown keys. Limits are tried just
// past the edge: a length of 0, a key at 1.5 in a state lasting 1, a key at 0.2 after one at 0.5.
// "IntWithoutComparison" puts a sound condition first, so the error must name conditions[1].
INSTANTIATE_TEST_SUITE_P(
    Faults, ControllerFaultTest,
    ::testing::Values(
        FaultCase{"NotJson", R"({"layers": [)", "line 1, column "},
        FaultCase{"NotAnObject", "[]", "expected a JSON object"},
        FaultCase{"NoLayers", R"({"parameters": {}})",
                  "layers: expected a list of at least one layer"},
        FaultCase{"UnknownKey", R"({"layers": [], "speed": 1})", "unknown key 'speed'"},
        FaultCase{"ParameterType", R"({"parameters": {"Go": {"type": "vector"}}, "layers": []})",
                  "parameters.Go.type: expected trigger, bool, int or float"},
        FaultCase{"ParameterDefault",
                  R"({"parameters": {"N": {"type": "int", "default": 1.5}}, "layers": []})",
                  "parameters.N.default: expected a 32-bit whole number, found 1.5"},
        FaultCase{"NoStates", R"({"layers": [{"defaultState": "A", "states": {}}]})",
                  "layers[0].states: expected an object of at least one state by name"},
        FaultCase{"NoLength", WithState("{}"),
                  "layers[0].states.A: needs its \"length\" in seconds"},
        FaultCase{"ZeroLength", WithState(R"({"length": 0})"),
                  "layers[0].states.A.length: a state lasts more than 0 seconds"},
        FaultCase{"UnknownStateKey", WithState(R"({"length": 1, "speed": 2})"),
                  "layers[0].states.A: unknown key 'speed'"},
        FaultCase{"DefaultState",
                  R"({"layers": [{"defaultState": "Z", "states": {"A": {"length": 1}}}]})",
                  "layers[0].defaultState: no state 'Z' in this layer"},
        FaultCase{"AnyStateName",
                  R"({"layers": [{"defaultState": "A", "states": {"Any State": {"length": 1}}}]})",
                  "layers[0].states: \"Any State\" is not a state's name"},
        FaultCase{
            "KeyOutsideLength", WithState(R"({"length": 1, "tracks": {"Gun": {"position":
                      [[0, [0, 0, 0]], [1.5, [0, 1, 0]]]}}})"),
            "layers[0].states.A.tracks.Gun.position[1][0]: a key lies within the state's length"},
        FaultCase{"KeyShape",
                  WithState(R"({"length": 1, "tracks": {"Gun": {"scale": [[0, [1, 1]]]}}})"),
                  "layers[0].states.A.tracks.Gun.scale[0]: expected [seconds, [x, y, z]]"},
        FaultCase{"KeysBackwards", WithState(R"({"length": 1, "tracks": {"Gun": {"rotation":
                      [[0.5, [0, 0, 0]], [0.2, [0, 90, 0]]]}}})"),
                  "layers[0].states.A.tracks.Gun.rotation[1][0]: keys go forward in time"},
        FaultCase{"TrackKey", WithState(R"({"length": 1, "tracks": {"Gun": {"colour": []}}})"),
                  "layers[0].states.A.tracks.Gun: unknown key 'colour'"},
        FaultCase{"BehaviourType", WithState(R"({"length": 1, "behaviours": [{"type": "Nope"}]})"),
                  "layers[0].states.A.behaviours[0].type: unknown behaviour type 'Nope'"},
        FaultCase{
            "BehaviourFieldValue",
            WithState(
                R"({"length": 1, "behaviours": [{"type": "AnimTestProbe", "fields": {"label": 3}}]})"),
            "layers[0].states.A.behaviours[0].fields.label: expected a text"},
        FaultCase{
            "BehaviourFieldName",
            WithState(
                R"({"length": 1, "behaviours": [{"type": "AnimTestProbe", "fields": {"nope": 3}}]})"),
            "layers[0].states.A.behaviours[0].fields: AnimTestProbe has no field 'nope'"},
        FaultCase{"TransitionTarget", WithTransition(R"({"from": "A", "to": "Z", "exitTime": 1})"),
                  "layers[0].transitions[0].to: no state 'Z' in this layer"},
        FaultCase{"TransitionSource", WithTransition(R"({"from": "Y", "to": "A", "exitTime": 1})"),
                  "layers[0].transitions[0].from: no state 'Y' in this layer"},
        FaultCase{"TransitionWithoutReason", WithTransition(R"({"from": "A", "to": "B"})"),
                  "layers[0].transitions[0]: a transition needs a condition or an exit time"},
        FaultCase{"NegativeDuration",
                  WithTransition(R"({"from": "A", "to": "B", "exitTime": 1, "duration": -1})"),
                  "layers[0].transitions[0].duration: expected 0 or more"},
        FaultCase{"UnknownParameter",
                  WithTransition(
                      R"({"from": "A", "to": "B", "conditions": [{"bool": "Nope", "is": true}]})"),
                  "layers[0].transitions[0].conditions[0]: no bool parameter 'Nope'"},
        FaultCase{"ParameterOfAnotherType",
                  WithTransition(
                      R"({"from": "A", "to": "B", "conditions": [{"bool": "Go", "is": true}]})"),
                  "layers[0].transitions[0].conditions[0]: no bool parameter 'Go'"},
        FaultCase{"IntWithoutComparison",
                  WithTransition(R"({"from": "A", "to": "B", "conditions": [{"trigger": "Go"},
                      {"int": "Count"}]})"),
                  "layers[0].transitions[0].conditions[1]: needs one comparison beside \"int\""},
        FaultCase{"UnknownComparison",
                  WithTransition(
                      R"({"from": "A", "to": "B", "conditions": [{"int": "Count", "above": 1}]})"),
                  "layers[0].transitions[0].conditions[0]: unknown comparison 'above'; expected "
                  "equals, greater"},
        FaultCase{"ConditionKind",
                  WithTransition(R"({"from": "A", "to": "B", "conditions": [{"param": "Go"}]})"),
                  "layers[0].transitions[0].conditions[0]: expected "
                  "{\"trigger\"|\"bool\"|\"int\"|\"float\""}),
    [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace animtest
