// Input-script lines drive the controls exactly as devices and fingers do.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/case_names.h"
#include "input_test_support.h"
#include "platform/input.h"
#include "platform/reflect.h"
#include "platform/time.h"
#include "trace_capture.h"

namespace {

using nlohmann::json;

// The frames (by number) in which the frame hooks saw each reading.
class Recorder : public Component {
 public:
  // These hold the numbers of the frames in which the reading was true, so a test can compare
  // whole histories and catch an extra press as well as a missing one.
  std::vector<long long> f_down, f_held, jump_down, control_held;
  // One value is added a frame from frame 1 on, so index i belongs to frame i + 1: mouse_x[1] is
  // what frame 2 read.
  std::vector<float> mouse_x, horizontal;

 protected:
  void OnFrame() override {
    const long long now = Time::frameCount();
    if (TouchControls::GetKeyDown(VirtualKey::F)) f_down.push_back(now);
    if (TouchControls::GetKey(VirtualKey::F)) f_held.push_back(now);
    if (TouchControls::GetButtonDown("Jump")) jump_down.push_back(now);
    // Left Control is read through Input and not TouchControls, which shows that a key line also
    // reaches the keyboard state.
    if (Input::GetKey(KeyCode::LeftControl)) control_held.push_back(now);
    mouse_x.push_back(TouchControls::GetAxisRaw("Mouse X"));
    horizontal.push_back(TouchControls::GetAxisRaw("Horizontal"));
  }
};

class ScriptActions : public inputtest::HudTest {
 protected:
  // This object has no UiRect, which the TapOffTheCanvas case below relies on.
  Recorder& seen = GameObject::Create("Recorder").AddComponent<Recorder>();
};

// Key names are matched without regard to case, so "f" releases what "F" pressed. The release
// counts in its own frame too: down in 3 and up in 6 is held in 3, 4 and 5.
TEST_F(ScriptActions, AKeyLineCountsInItsOwnFrame) {
  ScriptAt(3, {{"key", "F"}, {"down", true}});
  ScriptAt(6, {{"key", "f"}, {"down", false}});
  ScriptAt(4, {{"key", "Jump"}, {"down", true}});
  Frames(8);
  EXPECT_EQ(seen.f_down, std::vector<long long>{3});
  EXPECT_EQ(seen.f_held, (std::vector<long long>{3, 4, 5}));
  EXPECT_EQ(seen.jump_down, std::vector<long long>{4}) << "a name that is no key is a button";
}

// A name that is a keyboard key goes to the keyboard and does not also press a button.
TEST_F(ScriptActions, AKeyboardKeyLineHoldsTheKeyUntilReleased) {
  ScriptAt(2, {{"key", "leftcontrol"}, {"down", true}});
  ScriptAt(4, {{"key", "LeftControl"}, {"down", false}});
  Frames(6);
  EXPECT_EQ(seen.control_held, (std::vector<long long>{2, 3}));
  EXPECT_TRUE(seen.jump_down.empty());
}

// Half a second is 30 frames, 2 to 31, stored at indices 1 to 30. Index 31 is the first frame
// after the time has run out.
TEST_F(ScriptActions, AnAxisLineHoldsItsValueForItsTime) {
  ScriptAt(2, {{"axis", "Mouse X"}, {"value", 0.4}, {"for", 0.5}});
  Frames(40);
  const auto frames_at = std::count(seen.mouse_x.begin(), seen.mouse_x.end(), 0.4f);
  EXPECT_EQ(frames_at, 30) << "half a second of 60 frames a second";
  EXPECT_EQ(seen.mouse_x[1], 0.4f) << "from its own frame";
  EXPECT_EQ(seen.mouse_x[31], 0.0f);
}

// Indices 98 and 99 are frames 99 and 100, on either side of the second line. GetAxis is still
// below 0 after frame 101 although the raw value is 0, because it eases back to rest.
TEST_F(ScriptActions, AnAxisLineWithoutATimeHoldsUntilSetAgain) {
  ScriptAt(1, {{"axis", "Horizontal"}, {"value", -1}});
  ScriptAt(100, {{"axis", "Horizontal"}, {"value", 0}});
  Frames(101);
  EXPECT_EQ(seen.horizontal[98], -1.0f);
  EXPECT_EQ(seen.horizontal[99], 0.0f);
  EXPECT_LT(Input::GetAxis("Horizontal"), 0.0f)
      << "a script is a device: it moves the standard axes";
}

// The path leads to the fire button, whose key is F. The lift belongs to the next frame, so the
// press is still seen for one whole frame.
TEST_F(ScriptActions, ATapPressesAtTheObjectsCentreAndLiftsOnTheNextFrame) {
  ScriptAt(2, {{"tap", "Canvas/Fire"}});
  Frames(4);
  EXPECT_EQ(seen.f_down, std::vector<long long>{2});
  EXPECT_EQ(seen.f_held, std::vector<long long>{2});
}

// The finger goes down in frame 1 and moves in frames 2 to 31. A step is 10 pixels, which the look
// zone's scale of 0.01 turns into 0.1, and 30 of them add up to 3.
TEST_F(ScriptActions, ADragMovesTheFingerEvenlyOverItsTime) {
  ScriptAt(1, {{"drag", {{"from", {1200, 500}}, {"to", {1500, 500}}, {"for", 0.5}}}});
  Frames(40);
  float total = 0.0f;
  int moving = 0;
  for (float x : seen.mouse_x) {
    total += x;
    if (x != 0.0f) {
      EXPECT_NEAR(x, 0.1f, 1e-4f) << "300 pixels over 30 frames, times the zone's scale";
      ++moving;
    }
  }
  EXPECT_EQ(moving, 30);
  EXPECT_NEAR(total, 3.0f, 1e-3f);
}

// From the base's centre to 100 pixels right is one full radius. A quarter of a second is 15
// steps, so frame 16 (index 15) reads 1 and frame 17 reads 0 after the lift.
TEST_F(ScriptActions, ADragFromAnObjectSteersTheStickThenLetsGo) {
  ScriptAt(1,
           {{"drag",
             {{"from", "Canvas/Stick/Base"}, {"to", {400, 300}}, {"for", 0.25}, {"pointer", 4}}}});
  Frames(20);
  EXPECT_EQ(seen.horizontal[0], 0.0f) << "down at the centre";
  EXPECT_GT(seen.horizontal[10], 0.0f);
  EXPECT_NEAR(seen.horizontal[15], 1.0f, 1e-5f) << "at its end after a quarter of a second";
  EXPECT_EQ(seen.horizontal[16], 0.0f) << "lifted on the frame after";
}

// A gesture leaves one trace line, not one for its press and another for its lift. A drag may last
// 0 seconds.
TEST_F(ScriptActions, TapsAndDragsTraceWhetherAWidgetTookThem) {
  inputtest::TraceCapture trace;
  ScriptAt(1, {{"tap", "Canvas/Fire"}});
  ScriptAt(2, {{"drag", {{"from", {700, 900}}, {"to", {800, 900}}, {"for", 0}}}});
  Frames(3);
  ASSERT_EQ(trace.lines.size(), 2u);
  EXPECT_EQ(trace.lines[0]["ev"], "tap");
  EXPECT_EQ(trace.lines[0]["at"], json::array({1745, 175}));
  EXPECT_EQ(trace.lines[0]["taken"], true);
  EXPECT_EQ(trace.lines[1]["ev"], "drag");
  EXPECT_EQ(trace.lines[1]["taken"], false) << "nothing lies between the stick and the look zone";
}

// In frame 4 the key is already held, so the pulse adds no new press and no release. In frame 9
// nothing holds it, so it goes down and is up again by frame 10.
TEST_F(ScriptActions, APulseIsDownForOneFrameAndLeavesAHeldKeyHeld) {
  ScriptAt(2, {{"key", "F"}, {"down", true}});
  ScriptAt(4, {{"key", "F"}, {"pulse", true}});
  ScriptAt(6, {{"key", "F"}, {"down", false}});
  ScriptAt(9, {{"key", "F"}, {"pulse", true}});
  ScriptAt(9, {{"key", "Jump"}, {"pulse", true}});
  Frames(11);
  EXPECT_EQ(seen.f_held, (std::vector<long long>{2, 3, 4, 5, 9})) << "the wheel's step lets go of nothing";
  EXPECT_EQ(seen.f_down, (std::vector<long long>{2, 9}));
  EXPECT_EQ(seen.jump_down, std::vector<long long>{9});
}

// Two motions in frame 3 sum to 0.75, where a "value" line would hold until set again. The amounts
// are exact in binary, so the vectors can be compared without a tolerance.
TEST_F(ScriptActions, MotionLinesAddUpInTheirFrameOnly) {
  ScriptAt(3, {{"axis", "Mouse X"}, {"motion", 0.25}});
  ScriptAt(3, {{"axis", "Mouse X"}, {"motion", 0.5}});
  ScriptAt(5, {{"axis", "Mouse X"}, {"motion", -0.125}});
  Frames(6);
  EXPECT_EQ(seen.mouse_x, (std::vector<float>{0.0f, 0.0f, 0.75f, 0.0f, -0.125f, 0.0f}));
}

// Id 0 is a finger and -1 the mouse. The move in frame 8 comes after the cancel in frame 7, so the
// zone has to ignore it although it lies inside its rectangle.
TEST_F(ScriptActions, PointerLinesReachTheWidgetsAsTheDevicesSentThem) {
  ScriptAt(2, {{"pointer", {{"id", 0}, {"phase", "down"}, {"position", {1745, 175}}, {"delta", {0, 0}}}}});
  ScriptAt(4, {{"pointer", {{"id", 0}, {"phase", "up"}, {"position", {1745, 175}}, {"delta", {0, 0}}}}});
  ScriptAt(5, {{"pointer", {{"id", -1}, {"phase", "down"}, {"position", {1200, 500}}, {"delta", {0, 0}}}}});
  ScriptAt(6, {{"pointer", {{"id", -1}, {"phase", "move"}, {"position", {1230, 500}}, {"delta", {30, 0}}}}});
  ScriptAt(7, {{"pointer", {{"id", -1}, {"phase", "cancel"}, {"position", {1230, 500}}, {"delta", {0, 0}}}}});
  ScriptAt(8, {{"pointer", {{"id", -1}, {"phase", "move"}, {"position", {1260, 500}}, {"delta", {30, 0}}}}});
  Frames(9);
  EXPECT_EQ(seen.f_held, (std::vector<long long>{2, 3})) << "a finger on the fire button";
  EXPECT_GT(seen.mouse_x[5], 0.0f) << "the mouse dragged in the look zone";
  EXPECT_EQ(seen.mouse_x[7], 0.0f) << "cancelled: the zone no longer has it";
}

// The numbers are width, height and dpi scale. The fixture's destructor resets the screen, so the
// change does not leak into other tests.
TEST_F(ScriptActions, AScreenLineSetsTheDrawableArea) {
  ScriptAt(2, {{"screen", {960, 720, 2}}});
  Frames(3);
  EXPECT_EQ(engine::Screen().width, 960);
  EXPECT_EQ(engine::Screen().height, 720);
  EXPECT_EQ(engine::Screen().dpi_scale, 2.0f);
}

// The click listener finds this type and its Count operation by name, which works because of the
// registration below.
class PressCounter : public Component {
 public:
  void Count() { ++count; }
  int count = 0;
};
REFLECT_TYPE(PressCounter) { type.Operation("Count", &PressCounter::Count); }

// A button at the top left reading "GO" a level down, as the menus build them.
class CaptionTaps : public ScriptActions {
 protected:
  // The button hangs from the canvas's top left corner at (200, -100), so its centre is at (200,
  // 980) on the 1080-pixel screen. Its caption is a child stretched over it, so a search by
  // caption has to get from the text to the button above it.
  CaptionTaps() {
    GameObject& go = Child("Go", canvas_object);
    Rect(go, {0, 1}, {0, 1}, {0.5f, 0.5f}, {200, -100}, {200, 100});
    go.AddComponent<Image>();
    Button& button = go.AddComponent<Button>();
    PressCounter& counter = go.AddComponent<PressCounter>();
    const engine::TypeInfo* type = engine::FindType("PressCounter");
    // The listener is put together from the target's handle, its type and the operation looked up
    // by name; nothing calls Count directly.
    button.onClick.Add({Handle<::Object>(&counter), type, type->FindOperation("Count"), nullptr});
    GameObject& label = Child("Caption", go);
    Rect(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.AddComponent<Text>().setText("GO");
    presses = &counter.count;
  }
  // Points into the counter component, so it is valid for as long as the Go object lives.
  int* presses = nullptr;
};

// A count of exactly 1 shows that the tap's press and lift together make a single click.
TEST_F(CaptionTaps, ATapByCaptionPressesTheButtonThatReadsSo) {
  inputtest::TraceCapture trace;
  ScriptAt(2, {{"tap", {{"caption", "GO"}}}});
  Frames(4);
  EXPECT_EQ(*presses, 1);
  ASSERT_EQ(trace.lines.size(), 1u);
  EXPECT_EQ(trace.lines[0]["at"], json::array({200, 980})) << "at the button's centre";
  EXPECT_EQ(trace.lines[0]["taken"], true);
}

// The test sets no focus beforehand, so "down" has to land on the button by itself. The click
// comes a frame later, once the focus has moved.
TEST_F(CaptionTaps, FocusLinesMoveAndClickAsTheKeysDid) {
  ScriptAt(2, {{"focus", "down"}});
  ScriptAt(3, {{"focus", "click"}});
  Frames(4);
  EXPECT_EQ(*presses, 1);
}

TEST_F(CaptionTaps, AButtonThatCannotBePressedIsNotFoundByItsCaption) {
  GameObject::Find("Canvas/Go")->GetComponent<Button>()->interactable = false;
  ScriptAt(1, {{"tap", {{"caption", "GO"}}}});
  Frames(3);
  EXPECT_EQ(*presses, 0);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Input line 1 skipped: no button reading 'GO' can be pressed");
}

// Shared by the three pointer cases, since a bad phase and a missing field give the same message.
constexpr const char* kPointerNeeds =
    "\"pointer\" needs \"id\": a whole number, \"phase\": down, move, up or cancel, \"position\" and "
    "\"delta\": [x, y] pixels";

struct SkippedCase {
  const char* name;
  const char* line;
  const char* why;
};

class SkippedLines : public ScriptActions, public ::testing::WithParamInterface<SkippedCase> {};

// Exactly one warning is allowed, so a bad line may not be reported twice, and nothing else may
// warn during the two frames.
TEST_P(SkippedLines, AreReportedAndChangeNothing) {
  ScriptAt(1, json::parse(GetParam().line));
  Frames(2);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], std::string("Input line 1 skipped: ") + GetParam().why);
  EXPECT_TRUE(seen.f_held.empty());
}

// These lines are all valid JSON, since the test parses them before queueing; what is wrong is a
// missing field, a wrong type, a value out of range or a target that can't be found. DragToNothing
// has a good start point and is still refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    Table, SkippedLines,
    ::testing::Values(
        SkippedCase{"KeyWithoutDown", R"({"key": "F"})",
                    "needs \"key\": a name and \"down\": true or false"},
        SkippedCase{"AxisWithoutValue", R"({"axis": "Mouse X", "for": 1})",
                    "needs \"axis\": a name and \"value\": a number"},
        SkippedCase{"NegativeTime", R"({"axis": "Mouse X", "value": 1, "for": -1})",
                    "\"for\" is seconds, 0 or more"},
        SkippedCase{"MotionFromAnUnknownDevice", R"({"axis": "Mouse X", "motion": 1, "from": "tilt"})",
                    "takes \"from\": \"gyro\" or no \"from\""},
        SkippedCase{"TapOnNothing", R"({"tap": "Canvas/Nope"})", "no object at 'Canvas/Nope'"},
        SkippedCase{"TapOffTheCanvas", R"({"tap": "Recorder"})",
                    "'Recorder' has no rectangle on the screen"},
        SkippedCase{"TapOnANumber", R"({"tap": 3})", "\"tap\" is [x, y] pixels or an object path"},
        SkippedCase{"TapOnACaptionNothingReads", R"({"tap": {"caption": "NOPE"}})",
                    "no button reading 'NOPE' can be pressed"},
        SkippedCase{"TapOnACaptionThatIsNoText", R"({"tap": {"caption": 3}})",
                    "\"tap\": \"caption\" is a text"},
        SkippedCase{"DragWithoutTime", R"({"drag": {"from": [1, 1], "to": [2, 2]}})",
                    "\"drag\" needs \"from\", \"to\" and \"for\": seconds"},
        SkippedCase{"DragToNothing", R"({"drag": {"from": [1, 1], "to": "Nope", "for": 1}})",
                    "no object at 'Nope'"},
        SkippedCase{"FractionalPointer",
                    R"({"drag": {"from": [1, 1], "to": [2, 2], "for": 1, "pointer": 1.5}})",
                    "\"pointer\" is a whole number"},
        SkippedCase{"PointerWithoutPhase", R"({"pointer": {"id": 0, "position": [1, 1], "delta": [0, 0]}})",
                    kPointerNeeds},
        SkippedCase{"PointerInAnUnknownPhase",
                    R"({"pointer": {"id": 0, "phase": "hover", "position": [1, 1], "delta": [0, 0]}})",
                    kPointerNeeds},
        SkippedCase{"PointerWithoutDelta", R"({"pointer": {"id": 0, "phase": "down", "position": [1, 1]}})",
                    kPointerNeeds},
        SkippedCase{"FocusSideways", R"({"focus": "back"})", "\"focus\" is up, down, left, right or click"},
        SkippedCase{"ScreenOfNoSize", R"({"screen": [0, 720, 1]})",
                    "\"screen\" is [width, height, dpi scale], each above 0"}),
    testing_support::ByName());

}  // namespace
