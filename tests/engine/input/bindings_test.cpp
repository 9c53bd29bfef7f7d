/*
 * Checks engine::ParseBindings from both sides: malformed tables must be refused with an exact
 * message, and a valid table must come back with its inputs, targets and numbers filled in. The
 * faulty tables are parameterised cases that share one test body, so a new rule in the parser
 * needs just one more row. The tables are inline JSON and no file is read.
 */
#include "engine/input/bindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/case_names.h"
#include "engine/base/content_error.h"

namespace {

struct FaultCase {
  const char* name;
  const char* table;
  const char* message;
};

class BindingFaults : public ::testing::TestWithParam<FaultCase> {};

// Parsing has to throw engine::ContentError. If it returns, FAIL reports the table that was
// accepted, and an exception of another type escapes the handler and fails the test as well.
TEST_P(BindingFaults, AreNamedWithTheirPlace) {
  const FaultCase& c = GetParam();
  try {
    // The second argument is the label that starts the messages; the text being parsed comes from
    // the case.
    engine::ParseBindings(nlohmann::json::parse(c.table), "input.json");
    FAIL() << "accepted " << c.table;
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
}

// Messages are compared whole, so rewording one in the parser means changing it here, and so does
// a change to the virtual keys or mouse inputs that two of them list. The place reads file, then
// entry, then field, with entries counted from 0: in UnknownScancode the first entry is valid, so
// the fault is at bindings[1].key. Faults of an entry as a whole, such as a missing target, stop
// at bindings[0].
INSTANTIATE_TEST_SUITE_P(
    Table, BindingFaults,
    ::testing::Values(
        FaultCase{"NotAnObject", "[]", "input.json: expected an object"},
        FaultCase{"NoList", R"({"bindings": 3})",
                  "input.json: bindings: expected a list of bindings"},
        FaultCase{"UnknownTopKey", R"({"bindings": [], "mice": 1})",
                  "input.json: unknown key 'mice'"},
        FaultCase{"UnknownKey", R"({"bindings": [{"key": "W", "press": "F", "hold": 1}]})",
                  "input.json: bindings[0]: unknown key 'hold'"},
        FaultCase{"NoTarget", R"({"bindings": [{"key": "W"}]})",
                  "input.json: bindings[0]: names no target (press, button or axis)"},
        FaultCase{"TwoInputs", R"({"bindings": [{"key": "W", "mouse": "left", "press": "F"}]})",
                  "input.json: bindings[0]: names more than one input (key, mouse or pad)"},
        FaultCase{"UnknownScancode",
                  R"({"bindings": [{"key": "W", "press": "F"}, {"key": "Nope", "press": "F"}]})",
                  "input.json: bindings[1].key: no key 'Nope'"},
        FaultCase{"UnknownMouseInput", R"({"bindings": [{"mouse": "side", "press": "F"}]})",
                  "input.json: bindings[0].mouse: no mouse input 'side' (left, right, middle, "
                  "wheel, x, y)"},
        FaultCase{"UnknownPadControl", R"({"bindings": [{"pad": "banana", "press": "F"}]})",
                  "input.json: bindings[0].pad: no gamepad button or axis 'banana'"},
        FaultCase{
            "UnknownVirtualKey", R"({"bindings": [{"key": "W", "press": "Z"}]})",
            "input.json: bindings[0].press: no virtual key 'Z' (F, A, W, K, G, T, E, R, N, Back)"},
        FaultCase{"EmptyAxisName", R"({"bindings": [{"key": "W", "axis": ""}]})",
                  "input.json: bindings[0].axis: expected a name"},
        FaultCase{"MouseMotionToKey", R"({"bindings": [{"mouse": "x", "press": "F"}]})",
                  "input.json: bindings[0]: mouse motion feeds an axis only"},
        FaultCase{"ScaleOnAKey", R"({"bindings": [{"key": "W", "axis": "Vertical", "scale": 2}]})",
                  "input.json: bindings[0].scale: only a continuous input to an axis has a scale"},
        FaultCase{"ValueOnAStick",
                  R"({"bindings": [{"pad": "leftx", "axis": "Horizontal", "value": 2}]})",
                  "input.json: bindings[0].value: only an on/off input to an axis has a value"},
        FaultCase{"WholeDeadZone",
                  R"({"bindings": [{"pad": "lefty", "axis": "Vertical", "dead_zone": 1}]})",
                  "input.json: bindings[0].dead_zone: expected 0 or more, below 1"},
        FaultCase{
            "ThresholdOnAnAxis",
            R"({"bindings": [{"pad": "lefty", "axis": "Vertical", "threshold": 0.5}]})",
            "input.json: bindings[0].threshold: only a gamepad axis that presses has a threshold"},
        FaultCase{"ZeroThreshold",
                  R"({"bindings": [{"pad": "righttrigger", "press": "F", "threshold": 0}]})",
                  "input.json: bindings[0].threshold: expected a number from -1 to 1, not 0"},
        FaultCase{"TextForANumber",
                  R"({"bindings": [{"key": "W", "axis": "Vertical", "value": "1"}]})",
                  "input.json: bindings[0].value: expected a number"},
        FaultCase{"StillGravity", R"({"bindings": [], "standard_axes": {"gravity": 0}})",
                  "input.json: standard_axes.gravity: expected units per second, above 0"}),
    testing_support::ByName());

// Names are written here in lower case on purpose of the check: "left shift" and "r" must still
// find their key. The four entries between them cover a keyboard key, mouse motion, a gamepad axis
// and a gamepad button.
TEST(Bindings, ReadEveryKindOfInput) {
  const engine::InputBindings table = engine::ParseBindings(nlohmann::json::parse(R"({
    "standard_axes": {"sensitivity": 4, "snap": false},
    "bindings": [
      {"key": "left shift", "press": "r"},
      {"mouse": "y", "axis": "Mouse Y", "scale": -0.5},
      {"pad": "lefttrigger", "button": "Aim", "threshold": -0.25},
      {"pad": "start", "press": "Back"}]})"),
                                                            "input.json");
  // Stops the test on a wrong size, because the checks below index the list.
  ASSERT_EQ(table.bindings.size(), 4u);
  EXPECT_EQ(table.standard_axes.sensitivity, 4.0f);
  // The table leaves gravity out, so the default of 3 stays although its neighbours are set.
  EXPECT_EQ(table.standard_axes.gravity, 3.0f);
  EXPECT_FALSE(table.standard_axes.snap);
  EXPECT_EQ(table.bindings[0].code, SDL_SCANCODE_LSHIFT);
  EXPECT_EQ(table.bindings[0].key, VirtualKey::R);
  EXPECT_TRUE(table.bindings[1].continuous());
  EXPECT_EQ(table.bindings[1].scale, -0.5f);
  // The table says just "pad" for both gamepad entries; the control's name decides between an axis
  // (lefttrigger) and a button (start).
  EXPECT_EQ(table.bindings[2].from, engine::Binding::From::PadAxis);
  EXPECT_EQ(table.bindings[2].to, engine::Binding::To::Button);
  // The sign is kept, since a threshold may lie on either side of 0.
  EXPECT_EQ(table.bindings[2].threshold, -0.25f);
  EXPECT_EQ(table.bindings[3].from, engine::Binding::From::PadButton);
  EXPECT_FALSE(table.bindings[3].continuous());
}

}  // namespace
