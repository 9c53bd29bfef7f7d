// Moving the UI's focus with the keyboard and a game controller, clicking it,
// and the back key, through the desktop's own event path.
#include "engine/ui/focus_navigation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/desktop_input.h"
#include "engine/input/pointer_capture.h"
#include "engine/ui/ui_system.h"
#include "input_test_support.h"
#include "platform/reflect.h"
#include "support/case_names.h"
#include "support/sdl_events.h"

namespace {

using namespace testing_support;

// Counts clicks as a button's onClick target, so a test can tell which button was clicked and how
// often.
class FocusClickCounter : public Component {
 public:
  void Count() { ++count; }
  int count = 0;
};
// Makes Count findable by name, which Make relies on when it looks up the operation for onClick.
REFLECT_TYPE(FocusClickCounter) { type.Operation("Count", &FocusClickCounter::Count); }

// On a 1920x1080 screen (a canvas unit is a pixel), centres in pixels:
//   A (400,700)   Off (700,700, not interactable)   B (960,700)
//   Hidden (1300,700, inactive)   C (1520,700)
//   Wide (960,300), 900 wide, under B
// and a Dialog over everything when shown: a full-screen panel that blocks
// pointers with Yes (760,500) and No (1160,500, the back key's).
class FocusNavigation : public inputtest::InputWorldTest {
 protected:
  // Positions are offsets from the centre of the screen, (960,540), with y upwards: A at
  // (-560,160) lands on (400,700). The order of the calls matters too, since the focus starts on
  // the first usable button and later siblings are drawn over earlier ones.
  FocusNavigation() {
    canvas.AddComponent<Canvas>();
    Make(canvas, "A", {-560, 160});
    Make(canvas, "Off", {-260, 160}).interactable = false;
    Make(canvas, "B", {0, 160});
    Make(canvas, "Hidden", {340, 160}).gameObject().SetActive(false);
    Make(canvas, "C", {560, 160});
    Make(canvas, "Wide", {0, -240}, {900, 120});
    dialog.transform().SetParent(&canvas.transform(), false);
    UiRect& full = dialog.AddComponent<UiRect>();
    full.anchorMin = {0, 0};
    full.anchorMax = {1, 1};
    full.sizeDelta = {0, 0};
    dialog.AddComponent<Image>().blocksPointers = true;
    Make(dialog, "Yes", {-200, -40});
    Make(dialog, "No", {200, -40}).gameObject().AddComponent<BackKey>();
    // Hidden last, once its buttons are in place, so a test starts with the canvas buttons in
    // reach and opens the dialog itself.
    dialog.SetActive(false);
  }

  // Builds a button whose click goes through onClick to its own FocusClickCounter, and files it
  // under its name. Names must be unique within a test, because a second button of the same name
  // would replace the first in the map.
  Button& Make(GameObject& parent, const char* name, Vector2 position, Vector2 size = {200, 100}) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    UiRect& rect = object.AddComponent<UiRect>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    object.AddComponent<Image>();
    FocusClickCounter& counter = object.AddComponent<FocusClickCounter>();
    Button& button = object.AddComponent<Button>();
    const engine::TypeInfo* type = engine::FindType("FocusClickCounter");
    button.onClick.Add({Handle<Object>(&counter), type, type->FindOperation("Count"), nullptr});
    buttons[name] = &button;
    return button;
  }

  // Sends the events, then runs one frame.
  void Frame(std::initializer_list<SDL_Event> events = {}) {
    for (const SDL_Event& e : events) desktop.Handle(e);
    desktop.Update();
    Frames(1);
  }
  // Sends the press alone. The key stays down until a test also sends Key(key, false).
  static SDL_Event Tap(SDL_Scancode key) { return Key(key, true); }
  // Names the button that has the focus. Framed names the one with the visible frame, so it can be
  // "(none)" when the focus is merely hidden.
  static std::string Focused() {
    Button* button = engine::FocusedButton();
    return button ? button->gameObject().name() : "(none)";
  }
  static std::string Framed() {
    Button* button = engine::FramedFocus(engine::Screen());
    return button ? button->gameObject().name() : "(none)";
  }
  // Throws for a name that Make never filed, so a misspelt name fails the test instead of reading
  // as 0 clicks.
  int Clicks(const char* name) { return buttons.at(name)->GetComponent<FocusClickCounter>()->count; }

  engine::DesktopInput desktop{engine::LoadBindings(SALVO_SOURCE_DIR "/content/input.json", "input.json"),
                               [](bool) {}};
  // These members are initialised before the constructor's body runs, which is why the body can
  // already use canvas, dialog and the map.
  std::map<std::string, Button*> buttons;
  GameObject& canvas = GameObject::Create("Canvas");
  GameObject& dialog = GameObject::Create("Dialog");
};

struct MoveCase {
  const char* name;
  std::vector<SDL_Scancode> keys;
  const char* focused;
};

class ArrowKeys : public FocusNavigation, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ArrowKeys, MoveToTheNearestButtonThatWay) {
  // Press and release share a frame, so each listed key is one separate move.
  for (SDL_Scancode key : GetParam().keys) Frame({Tap(key), Key(key, false)});
  EXPECT_EQ(Focused(), GetParam().focused);
  EXPECT_EQ(Framed(), GetParam().focused) << "a key shows the frame";
}

// The first key in a list is spent on showing the frame on A, so a list of three keys makes two
// moves. Down from A reaches Wide although its centre is 560 pixels to the right, as nothing else
// lies below; Up from Wide then picks B at the same x, not A where the focus came from.
INSTANTIATE_TEST_SUITE_P(
    Table, ArrowKeys,
    ::testing::Values(
        MoveCase{"TheFirstKeyOnlyShowsTheFocusOnTheFirstButton", {SDL_SCANCODE_DOWN}, "A"},
        MoveCase{"RightSkipsTheButtonThatIsNotInteractable", {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT}, "B"},
        MoveCase{"RightSkipsTheHiddenButton",
                 {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT}, "C"},
        MoveCase{"NothingThatWayKeepsTheFocus", {SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_UP}, "A"},
        MoveCase{"DownFromASideGoesToTheButtonBelow", {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN}, "Wide"},
        MoveCase{"UpFromTheWideButtonGoesToTheOneStraightAbove",
                 {SDL_SCANCODE_DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_UP}, "B"},
        MoveCase{"LeftComesBack",
                 {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT}, "B"}),
    testing_support::ByName());

TEST_F(FocusNavigation, AHeldArrowRepeatsItsMove) {
  Frame({Tap(SDL_SCANCODE_RIGHT)});
  SDL_Event repeat = Tap(SDL_SCANCODE_RIGHT);
  // SDL marks a key event made by holding the key down with a nonzero repeat. The press shows the
  // frame on A, and the two repeats move on to B and C.
  repeat.key.repeat = 1;
  Frame({repeat});
  Frame({repeat});
  EXPECT_EQ(Focused(), "C");
  EXPECT_EQ(TouchControls::GetAxisRaw("Horizontal"), 0.0f) << "the focus took the arrow: nothing walks";
}

TEST_F(FocusNavigation, TheDpadAndTheLeftStickMoveOncePerPush) {
  // The first push shows the frame on A and the second moves to B.
  Frame({PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)});
  Frame({PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false)});
  ASSERT_EQ(Focused(), "B");
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.8f)});
  EXPECT_EQ(Focused(), "C");
  // The stick dips to 0.4 and rises again without coming back to the centre, so this still counts
  // as the push that reached C.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f), PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.4f),
         PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f)});
  EXPECT_EQ(Focused(), "C") << "still tilted: no second move until the stick centres";
  // Centring x ends that push and lets the y axis start a new one within the same frame. SDL's y
  // is positive towards the player, so 0.9 means down.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.9f)});
  EXPECT_EQ(Focused(), "Wide") << "the stick pulled towards the player is down";
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.9f)});
  EXPECT_EQ(Focused(), "B");
}

TEST_F(FocusNavigation, EnterAndTheControllersAClickTheFocusedButtonOnly) {
  Frame({Tap(SDL_SCANCODE_RIGHT), Tap(SDL_SCANCODE_RIGHT)});
  Frame({Tap(SDL_SCANCODE_RETURN)});
  Frame({Tap(SDL_SCANCODE_KP_ENTER)});
  // Button A is also bound to "Jump", so a press used up by the click must not reach the game as
  // well.
  Frame({PadButton(SDL_CONTROLLER_BUTTON_A, true)});
  EXPECT_FALSE(TouchControls::GetButtonDown("Jump")) << "the click took the press";
  EXPECT_EQ(Clicks("B"), 3);
  EXPECT_EQ(Clicks("A"), 0);
  EXPECT_EQ(Clicks("C"), 0);
}

TEST_F(FocusNavigation, AShownPanelHoldsTheFocusAndStartsOnItsFirstButton) {
  Frame({Tap(SDL_SCANCODE_RIGHT), Tap(SDL_SCANCODE_RIGHT)});
  dialog.SetActive(true);
  // No key is sent, yet the frame moves: it was already showing, so opening the panel is enough to
  // carry it to Yes.
  Frame();
  EXPECT_EQ(Framed(), "Yes") << "the panel took the focus as it opened";
  // Yes has no neighbour above, to the left or below inside the panel, so the first three keys do
  // nothing. Right then reaches No, and the last two find nothing further, although B and C lie
  // above.
  for (SDL_Scancode key : {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT,
                           SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP})
    Frame({Tap(key)});
  EXPECT_EQ(Focused(), "No") << "nothing outside the panel is reachable";
  Frame({Tap(SDL_SCANCODE_RETURN)});
  EXPECT_EQ(Clicks("No"), 1);
  EXPECT_EQ(Clicks("B"), 0);
  dialog.SetActive(false);
  Frame();
  EXPECT_EQ(Framed(), "A") << "back on the canvases, the focus starts again";
}

TEST_F(FocusNavigation, AButtonDrawnOverAShownPanelSharesItsScope) {
  // Being made last puts it above the dialog, where the panel does not block it; A, B and C lie
  // beneath and stay out of reach.
  Make(canvas, "Close", {700, 400});  // after the dialog: over it, at (1660,940)
  dialog.SetActive(true);
  // The first key shows the frame on Yes, the second moves to No at (1160,500), and the third goes
  // up to Close. The fourth finds nothing above it.
  for (SDL_Scancode key : {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_UP})
    Frame({Tap(key)});
  EXPECT_EQ(Focused(), "Close");
}

TEST_F(FocusNavigation, ADefaultFocusButtonTakesTheFocusWhenItsPanelOpens) {
  buttons.at("No")->gameObject().AddComponent<DefaultFocus>();
  dialog.SetActive(true);
  // The key only shows the frame here, so No is where the focus started, ahead of Yes which comes
  // first in the panel.
  Frame({Tap(SDL_SCANCODE_DOWN)});
  EXPECT_EQ(Framed(), "No");
}

TEST_F(FocusNavigation, APanelSlidingInStartsOnItsFirstButtonOnceThatShows) {
  GameObject& sheet = GameObject::Create("Sheet");
  sheet.transform().SetParent(&canvas.transform(), false);
  UiRect& full = sheet.AddComponent<UiRect>();
  full.anchorMin = {0, 0};
  full.anchorMax = {1, 1};
  full.sizeDelta = {0, 0};
  sheet.AddComponent<Image>().blocksPointers = true;
  // Its place in the order makes Low the button to start on, but the sheet rises from the bottom
  // edge, so High comes into view earlier. The focus has to pass from High to Low once Low shows.
  Make(sheet, "Low", {0, -400});  // first, and the last to come up on the screen
  Make(sheet, "High", {0, 300});
  PopupPanel& slide = sheet.AddComponent<PopupPanel>();
  slide.motion = PopupMotion::Bottom;
  sheet.SetActive(false);
  // Shows the frame before the sheet opens; without it Framed would answer "(none)" during the
  // slide.
  Frame({Tap(SDL_SCANCODE_DOWN)});
  // The sheet was made inactive above, so this opens it and starts the slide.
  slide.Toggle();
  bool high_came_first = false;
  for (int i = 0; i < 40; ++i) {
    Frame();
    if (Framed() == "High") high_came_first = true;  // drawn while only it shows
  }
  ASSERT_TRUE(high_came_first) << "the slide shows the upper button alone for a while";
  EXPECT_EQ(Framed(), "Low");
}

TEST_F(FocusNavigation, AFocusedButtonThatGoesAwayHandsTheFocusOn) {
  Frame({Tap(SDL_SCANCODE_RIGHT), Tap(SDL_SCANCODE_RIGHT)});
  buttons.at("B")->interactable = false;
  // The focus is handed on during this frame, before Enter is pressed, so the click goes to A.
  Frame();
  EXPECT_EQ(Framed(), "A");
  Frame({Tap(SDL_SCANCODE_RETURN)});
  EXPECT_EQ(Clicks("B"), 0);
  EXPECT_EQ(Clicks("A"), 1);
}

TEST_F(FocusNavigation, APointerHidesTheFrameAndTheNextKeyShowsItWhereItWas) {
  Frame({Tap(SDL_SCANCODE_RIGHT), Tap(SDL_SCANCODE_RIGHT)});
  // (10,10) is clear of the buttons, so this tests the use of a pointer as such, not a click on
  // something.
  Pointer(0, engine::PointerPhase::Down, {10, 10});
  Pointer(0, engine::PointerPhase::Up, {10, 10});
  Frame();
  EXPECT_EQ(Framed(), "(none)");
  Frame({Tap(SDL_SCANCODE_RIGHT)});
  // The focus stayed on B while its frame was hidden. Had the key moved it as well, C would be
  // framed.
  EXPECT_EQ(Framed(), "B") << "the first key after the pointer only shows the frame";
}

struct BackCase {
  const char* name;
  SDL_Event event;
};

class BackKeys : public FocusNavigation, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeys, ClickTheBackKeyButtonOfTheTopmostScope) {
  // The dialog is hidden at this point, so the press must reach the game as VirtualKey::Back
  // without clicking No.
  Frame({GetParam().event});
  EXPECT_TRUE(TouchControls::GetKeyDown(VirtualKey::Back)) << "the device's back key went down";
  EXPECT_EQ(Clicks("No"), 0) << "its panel is hidden";
  // A second back-key button, on the canvas this time, so that the topmost scope has to decide
  // between C and No.
  buttons.at("C")->gameObject().AddComponent<BackKey>();
  dialog.SetActive(true);
  // Lets go of the keys of both cases, so the next event is a fresh press whichever case is
  // running.
  Frame({Key(SDL_SCANCODE_ESCAPE, false), PadButton(SDL_CONTROLLER_BUTTON_B, false)});
  Frame({GetParam().event});
  EXPECT_EQ(Clicks("No"), 1);
  EXPECT_EQ(Clicks("Yes"), 0);
  EXPECT_EQ(Clicks("C"), 0) << "under the panel";
  EXPECT_EQ(Framed(), "(none)") << "the back key clicks without showing the focus";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackKeys,
    ::testing::Values(BackCase{"Escape", Key(SDL_SCANCODE_ESCAPE, true)},
                      BackCase{"ControllerB", PadButton(SDL_CONTROLLER_BUTTON_B, true)}),
    testing_support::ByName());

TEST_F(FocusNavigation, TheBackKeyOfAnInputScriptClicksToo) {
  dialog.SetActive(true);
  // The press comes from the scripted input for the next frame and not from an SDL event, so the
  // click cannot depend on DesktopInput seeing a key.
  ScriptAt(frame() + 1, {{"key", "Back"}, {"down", true}});
  Frames(1);
  EXPECT_EQ(Clicks("No"), 1);
}

TEST_F(FocusNavigation, ASceneLookedAroundWithTheMouseKeepsItsArrowsUntilAPanelShows) {
  // While the scene wants the mouse for looking around, arrows and Enter belong to the game and
  // must neither show nor move the focus.
  GameObject::Create("Level").AddComponent<engine::PointerCapture>();
  Frame();
  Frame({Tap(SDL_SCANCODE_RIGHT), Tap(SDL_SCANCODE_RETURN)});
  EXPECT_EQ(Framed(), "(none)");
  EXPECT_EQ(Clicks("A"), 0);
  EXPECT_EQ(TouchControls::GetAxisRaw("Horizontal"), 1.0f) << "the arrow still walks";
  // Pressed and released within one frame, and still a jump: no button takes the press here,
  // unlike on a plain canvas.
  Frame({PadButton(SDL_CONTROLLER_BUTTON_A, true), PadButton(SDL_CONTROLLER_BUTTON_A, false)});
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
  dialog.SetActive(true);
  // The open panel brings the focus back into use, and Enter clicks Yes straight away without an
  // arrow key before it.
  Frame({Tap(SDL_SCANCODE_RETURN)});
  EXPECT_EQ(Clicks("Yes"), 1);
}

TEST_F(FocusNavigation, TheFrameIsDrawnAroundTheFocusedButtonOnly) {
  // Builds the UI's drawing lists and looks for a vertex at the given x in pixels, within 0.01, in
  // whatever layer it is drawn.
  auto reaches = [](float x) {
    engine::UiSystem ui;
    for (const engine::UiLayer& layer : ui.BuildFrame(engine::Screen())) {
      for (const engine::UiVertex& v : layer.list.vertices) {
        if (std::fabs(v.x - x) < 0.01f) return true;
      }
    }
    return false;
  };
  // B spans x 860..1060; the frame's outer edge is 9 pixels out at 1080 high.
  EXPECT_FALSE(reaches(851.0f));
  Frame({Tap(SDL_SCANCODE_RIGHT), Tap(SDL_SCANCODE_RIGHT)});
  // Half of B's 200 pixels either side of 960 gives 860 and 1060, and 9 pixels further out are 851
  // and 1069. A's left side is at 300, so a frame around it would reach 291.
  EXPECT_TRUE(reaches(851.0f));
  EXPECT_TRUE(reaches(1069.0f));
  EXPECT_FALSE(reaches(291.0f)) << "none around A";
}

}  // namespace
