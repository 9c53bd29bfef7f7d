/*
 * Feeds SDL events through engine::DesktopInput and checks what game code then reads from
 * TouchControls and Input. Events go to Handle, Update passes on their outcome, and the world's
 * frame makes it visible, in that order. The bindings are the game's own content/input.json, so
 * rebinding a key or changing a scale there can fail these tests. Mouse looking and firing also
 * need a capture, which a click starts when the scene holds an engine::PointerCapture; the fixture
 * records the capture changes. The last test installs input into worlds of its own and sends
 * events through the window's listeners.
 */
#include "engine/input/desktop_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/case_names.h"
#include "engine/input/pointer_capture.h"
#include "engine/window/window_events.h"
#include "input_test_support.h"
#include "platform/input.h"
#include "support/sdl_events.h"

namespace {

using namespace testing_support;

// The game's own bindings table, fed with events, one frame after another.
class DesktopInputTest : public inputtest::InputWorldTest {
 protected:
  void Send(const SDL_Event& event) { desktop.Handle(event); }
  // Sends the events, then runs one frame.
  void Frame(std::initializer_list<SDL_Event> events = {}) {
    // The events of one call arrive within the same frame, so a press and its release can be sent
    // together. Update has to follow them and precede the frame, or the frame would not see their
    // effect.
    for (const SDL_Event& e : events) Send(e);
    desktop.Update();
    Frames(1);
  }
  static float Raw(const char* axis) { return TouchControls::GetAxisRaw(axis); }

  // Declared before desktop because the callback writes to it: members are built in this order and
  // destroyed in reverse, so the list outlives its writer. It holds one entry per change, true for
  // captured and false for released.
  std::vector<bool> captures;
  engine::DesktopInput desktop{
      engine::LoadBindings(SALVO_SOURCE_DIR "/content/input.json", "input.json"),
      [this](bool captured) { captures.push_back(captured); }};
};

struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  std::optional<VirtualKey> key;  // else the button "Jump"
};

class KeyboardKeys : public DesktopInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardKeys, PressTheirVirtualKey) {
  const KeyCase& c = GetParam();
  auto down = [&] {
    return c.key ? TouchControls::GetKeyDown(*c.key) : TouchControls::GetButtonDown("Jump");
  };
  // Stays false for the "Jump" case, which has no virtual key to hold. That is why the checks
  // below compare it with has_value().
  auto held = [&] { return c.key && TouchControls::GetKey(*c.key); };
  Frame({Key(c.scancode, true)});
  EXPECT_TRUE(down());
  EXPECT_EQ(held(), c.key.has_value());
  Frame();
  EXPECT_FALSE(down());
  EXPECT_EQ(held(), c.key.has_value()) << "held while the key is";
  Frame({Key(c.scancode, false)});
  EXPECT_FALSE(held());
}

// The letter on the keyboard and the virtual key often differ: the R key presses VirtualKey::W,
// while VirtualKey::R comes from either shift key.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardKeys,
    ::testing::Values(KeyCase{"LeftShiftRuns", SDL_SCANCODE_LSHIFT, VirtualKey::R},
                      KeyCase{"RightShiftRuns", SDL_SCANCODE_RSHIFT, VirtualKey::R},
                      KeyCase{"SpaceJumps", SDL_SCANCODE_SPACE, std::nullopt},
                      KeyCase{"RReloads", SDL_SCANCODE_R, VirtualKey::W},
                      KeyCase{"VKnifes", SDL_SCANCODE_V, VirtualKey::K},
                      KeyCase{"GThrows", SDL_SCANCODE_G, VirtualKey::G},
                      KeyCase{"TInspects", SDL_SCANCODE_T, VirtualKey::T},
                      KeyCase{"HHolsters", SDL_SCANCODE_H, VirtualKey::E},
                      KeyCase{"QSwitchesWeapon", SDL_SCANCODE_Q, VirtualKey::N},
                      KeyCase{"EscapeIsBack", SDL_SCANCODE_ESCAPE, VirtualKey::Back}),
    testing_support::ByName());

TEST_F(DesktopInputTest, MovementKeysMakeTheStickAxesAndOppositeKeysCancel) {
  Frame({Key(SDL_SCANCODE_W, true)});
  EXPECT_EQ(Raw("Vertical"), 1.0f);
  Frame({Key(SDL_SCANCODE_UP, true)});
  EXPECT_EQ(Raw("Vertical"), 1.0f) << "two keys one way are still a full push";
  // The keys are summed before the result is limited to -1 to 1: W and Up against S is 2 - 1 = 1.
  // Limiting the upward keys to 1 first would give 0 here.
  Frame({Key(SDL_SCANCODE_S, true)});
  EXPECT_EQ(Raw("Vertical"), 1.0f) << "W and Up against S";
  Frame({Key(SDL_SCANCODE_UP, false)});
  EXPECT_EQ(Raw("Vertical"), 0.0f);
  // S is still down from before, so letting go of W leaves it alone at -1.
  Frame({Key(SDL_SCANCODE_W, false), Key(SDL_SCANCODE_A, true)});
  EXPECT_EQ(Raw("Vertical"), -1.0f);
  EXPECT_EQ(Raw("Horizontal"), -1.0f);
  Frame({Key(SDL_SCANCODE_RIGHT, true)});
  EXPECT_EQ(Raw("Horizontal"), 0.0f);
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::A)) << "the key A is movement, not the aim key";
}

TEST_F(DesktopInputTest, OneShiftKeyLetGoLeavesTheOtherRunning) {
  Frame({Key(SDL_SCANCODE_LSHIFT, true), Key(SDL_SCANCODE_RSHIFT, true)});
  // Both shift keys are bound to the same virtual key, which must stay held until the second one
  // is up, without going down anew.
  Frame({Key(SDL_SCANCODE_LSHIFT, false)});
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::R));
  EXPECT_FALSE(TouchControls::GetKeyDown(VirtualKey::R));
}

TEST_F(DesktopInputTest, KeyboardKeysHoldWhileDownBesideTheirBindings) {
  // Input::GetKey reports the physical key, whereas TouchControls reports the virtual key bound to
  // it; left shift has to answer to both.
  Frame({Key(SDL_SCANCODE_LCTRL, true), Key(SDL_SCANCODE_LSHIFT, true)});
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
  EXPECT_FALSE(Input::GetKey(KeyCode::RightControl));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::R)) << "the bound key still runs";
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl)) << "held while the key is";
  Frame({Key(SDL_SCANCODE_LCTRL, false)});
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
  Frame({FocusLost()});
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift)) << "losing the focus lets go";
}

TEST_F(DesktopInputTest, GamepadSticksPastTheirDeadZoneMoveAndLook) {
  // The dead zone is cut off and the rest stretched back to full range: (0.6 - 0.2) / (1 - 0.2) =
  // 0.5. SDL counts a stick pushed up as negative, so -1 has to become +1 on "Vertical". The
  // checks allow 1e-4 because SDL reports stick positions as 16-bit integers.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f),
         PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)});
  EXPECT_NEAR(Raw("Horizontal"), 0.5f, 1e-4f) << "0.6 past a dead zone of 0.2 spans half the rest";
  EXPECT_NEAR(Raw("Vertical"), 1.0f, 1e-4f) << "stick up is forward";
  EXPECT_NEAR(Raw("Mouse X"), 0.35f, 1e-4f);
  // No event is sent here. A stick reports changes only, so its last position must go on counting,
  // unlike mouse motion.
  Frame();
  EXPECT_NEAR(Raw("Mouse X"), 0.35f, 1e-4f) << "a held stick keeps turning";
  // 0.15 lies inside the dead zone of 0.2 and must read as exactly 0, not as a small push.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.15f), PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f)});
  EXPECT_EQ(Raw("Horizontal"), 0.0f);
  EXPECT_EQ(Raw("Mouse X"), 0.0f);
}

TEST_F(DesktopInputTest, GamepadTriggersPressPastHalfwayAndButtonsPress) {
  Frame({PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f)});
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::F));
  Frame(
      {PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f), PadButton(SDL_CONTROLLER_BUTTON_A, true)});
  EXPECT_TRUE(TouchControls::GetKeyDown(VirtualKey::F));
  EXPECT_TRUE(TouchControls::GetButtonDown("Jump"));
  // The right trigger sends nothing in this frame and stays at 0.8, so F remains held while the
  // left one presses A.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f)});
  EXPECT_TRUE(TouchControls::GetKeyDown(VirtualKey::A));
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::F));
  Frame({PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.2f)});
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::F));
}

TEST_F(DesktopInputTest, TwoGamepadsGiveTheStrongerPushAndARemovedOneLetsGo) {
  // The last argument is the gamepad's id. Pad 1 gives 0.5 after its dead zone and pad 2 gives -1,
  // which wins as the stronger of the two rather than being added.
  Frame({PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f, 1), PadAxis(SDL_CONTROLLER_AXIS_LEFTX, -1.0f, 2),
         PadButton(SDL_CONTROLLER_BUTTON_X, true, 2)});
  EXPECT_NEAR(Raw("Horizontal"), -1.0f, 1e-4f);
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::W));
  SDL_Event removed = Event(SDL_CONTROLLERDEVICEREMOVED);
  // For a removal SDL puts the gamepad's instance id here, the id its button and axis events
  // carried. Pad 1 sends nothing new afterwards, so its 0.5 must have been kept.
  removed.cdevice.which = 2;
  Frame({removed});
  EXPECT_NEAR(Raw("Horizontal"), 0.5f, 1e-4f);
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::W));
}

TEST_F(DesktopInputTest, WithoutACaptureTheMouseIsOnlyAPointer) {
  Frame({MouseButton(SDL_BUTTON_LEFT, true), MouseMotion(50, 0)});
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::F));
  EXPECT_EQ(Raw("Mouse X"), 0.0f);
  EXPECT_TRUE(captures.empty()) << "no scene asked for the mouse";
}

TEST_F(DesktopInputTest, ACapturedMouseLooksFiresAimsAndSwitchesWeapons) {
  // The component is what makes the scene ask for the mouse; the click below then starts the
  // capture.
  GameObject::Create("Level").AddComponent<engine::PointerCapture>();
  Frame({MouseButton(SDL_BUTTON_LEFT, true), MouseButton(SDL_BUTTON_LEFT, false)});
  ASSERT_EQ(captures, std::vector<bool>{true});
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::F)) << "the capturing click does not fire";

  // Motion within a frame is added up before scaling: 30 + 10 = 40 at 0.01 per unit gives 0.4.
  // SDL's y grows downwards, so 10 down becomes -0.1.
  Frame({MouseMotion(30, 10), MouseMotion(10, 0), MouseButton(SDL_BUTTON_LEFT, true),
         MouseButton(SDL_BUTTON_RIGHT, true)});
  EXPECT_NEAR(Raw("Mouse X"), 0.4f, 1e-6f);
  EXPECT_NEAR(Raw("Mouse Y"), -0.1f, 1e-6f) << "moving the mouse down looks down";
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::F));
  EXPECT_TRUE(TouchControls::GetKeyDown(VirtualKey::A));
  // The wheel has no release event, so its press has to end by itself after one frame. The left
  // button was not let go, so F stays held throughout.
  Frame({Event(SDL_MOUSEWHEEL)});
  EXPECT_EQ(Raw("Mouse X"), 0.0f) << "motion counts in its own frame";
  EXPECT_TRUE(TouchControls::GetKeyDown(VirtualKey::N));
  Frame();
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::N)) << "a wheel step is over at once";
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::F));
}

TEST_F(DesktopInputTest, AClickOnAnOnScreenControlPressesItInsteadOfCapturing) {
  GameObject::Create("Level").AddComponent<engine::PointerCapture>();
  GameObject& canvas = GameObject::Create("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject& fire = GameObject::Create("Fire");
  fire.transform().SetParent(&canvas.transform(), false);
  UiRect& rect = fire.AddComponent<UiRect>();
  // Anchored to the canvas corners with no extra size, the control fills the screen, so the click
  // lands on it wherever the pointer is.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  fire.AddComponent<engine::KeyButton>().key = VirtualKey::G;
  Frame({MouseButton(SDL_BUTTON_LEFT, true)});
  EXPECT_TRUE(captures.empty());
  EXPECT_TRUE(TouchControls::GetKeyDown(VirtualKey::G));
  Frame({MouseButton(SDL_BUTTON_LEFT, false)});
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::G));
}

TEST_F(DesktopInputTest, EscapeReleasesTheCaptureAndIsTheBackKey) {
  GameObject::Create("Level").AddComponent<engine::PointerCapture>();
  // The first press takes the capture and does not fire; only the second one, sent while captured,
  // holds F.
  Frame({MouseButton(SDL_BUTTON_LEFT, true), MouseButton(SDL_BUTTON_LEFT, false),
         MouseButton(SDL_BUTTON_LEFT, true)});
  EXPECT_TRUE(TouchControls::GetKey(VirtualKey::F));
  // No button release is sent for the mouse, so F can end only because the capture does.
  Frame({Key(SDL_SCANCODE_ESCAPE, true)});
  EXPECT_EQ(captures, (std::vector<bool>{true, false}));
  EXPECT_TRUE(TouchControls::GetKeyDown(VirtualKey::Back));
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::F)) << "released with the capture";
  Frame({MouseMotion(40, 0)});
  EXPECT_EQ(Raw("Mouse X"), 0.0f);
}

TEST_F(DesktopInputTest, LosingFocusLetsGoOfEverything) {
  GameObject::Create("Level").AddComponent<engine::PointerCapture>();
  Frame({MouseButton(SDL_BUTTON_LEFT, true), Key(SDL_SCANCODE_W, true),
         Key(SDL_SCANCODE_LSHIFT, true), PadButton(SDL_CONTROLLER_BUTTON_A, true)});
  // Makes sure the keys did register, or the checks for 0 below would pass without proving
  // anything.
  ASSERT_EQ(Raw("Vertical"), 1.0f);
  // None of the keys gets a release event; losing the focus has to stand in for them.
  Frame({FocusLost()});
  EXPECT_EQ(captures, (std::vector<bool>{true, false}));
  EXPECT_EQ(Raw("Vertical"), 0.0f);
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::R));
}

TEST_F(DesktopInputTest, ASceneThatNoLongerWantsTheMouseGetsItBack) {
  GameObject& level = GameObject::Create("Level");
  level.AddComponent<engine::PointerCapture>();
  Frame({MouseButton(SDL_BUTTON_LEFT, true)});
  level.SetActive(false);
  // An empty frame is enough: the capture is given back without waiting for another event.
  Frame();
  EXPECT_EQ(captures, (std::vector<bool>{true, false}));
}

}  // namespace

namespace {

TEST(WindowedInput, HearsTheWindowsEventsUntilUninstalled) {
  {
    engine::World windowed;
    // The window's listeners and the current world are shared by the whole process, so this test
    // has to set them and put them back itself.
    engine::World::MakeCurrent(&windowed);
    engine::InstallInput(
        windowed, engine::LoadBindings(SALVO_SOURCE_DIR "/content/input.json", "input.json"), true);
    engine::DispatchWindowEvent(Key(SDL_SCANCODE_G, true));
    windowed.RunFrame(1.0 / 60);
    EXPECT_TRUE(TouchControls::GetKeyDown(VirtualKey::G));
    // Called while the world it was installed in still exists; the closing brace below destroys
    // that world.
    engine::UninstallInput();
  }
  engine::World headless;  // the next run
  engine::World::MakeCurrent(&headless);
  // This run has no bindings and does not listen to the window, so a T could come only from a
  // listener left by the first run.
  engine::InstallInput(headless, {}, false);
  engine::DispatchWindowEvent(Key(SDL_SCANCODE_T, true));
  headless.RunFrame(1.0 / 60);
  EXPECT_FALSE(TouchControls::GetKey(VirtualKey::T)) << "the earlier run's listener feeds nothing";
  engine::UninstallInput();
  engine::ClearWindowEventListeners();
  // Both worlds are locals of this test, so the current world must not go on pointing at one of
  // them.
  engine::World::MakeCurrent(nullptr);
}

}  // namespace
