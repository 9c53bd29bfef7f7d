/*
 * Drives two buttons with simulated pointers and checks when a click is raised, which finger owns
 * a press and which tint shows. Each button's object also carries a PressCounter, bound to onClick
 * through the reflection registry, so a test sends pointer events and then reads the clicks from
 * the counter. The fixture lays both buttons out on a 1920 by 1080 screen, which lets pointer
 * positions be plain pixel constants.
 */
#include "platform/reflect.h"
#include "ui_world.h"

namespace {

using engine::PointerPhase;

class PressCounter : public Component {
 public:
  void Count() { ++count; }
  int count = 0;
};
// The names registered here must match the strings MakeButton looks up, since onClick reaches
// Count through the type and operation found by name.
REFLECT_TYPE(PressCounter) { type.Operation("Count", &PressCounter::Count); }

class ButtonPresses : public ui_test::UiWorld {
 protected:
  ButtonPresses() {
    SetScreenSize(1920, 1080);
    GameObject& canvas = MakeCanvas();
    ok_ = MakeButton(canvas, "Ok", {-300, 0});
    cancel_ = MakeButton(canvas, "Cancel", {300, 0});
  }

  Button* MakeButton(GameObject& canvas, const std::string& name, Vector2 position) {
    GameObject& object = MakeRect(canvas, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {200, 100}});
    object.AddComponent<Image>();
    PressCounter& counter = object.AddComponent<PressCounter>();
    Button& button = object.AddComponent<Button>();
    const engine::TypeInfo* type = engine::FindType("PressCounter");
    button.onClick.Add({Handle<Object>(&counter), type, type->FindOperation("Count"), nullptr});
    return &button;
  }

  static int Clicks(const Button& button) { return button.GetComponent<PressCounter>()->count; }

  // Button centres in pixels: the canvas centre (960, 540) plus the offsets given in the
  // constructor, so Ok is at 960 - 300 = 660 and spans x 560 to 760, y 490 to 590. kNowhere lies
  // above both buttons.
  static constexpr Vector2 kOk{660, 540};
  static constexpr Vector2 kCancel{1260, 540};
  static constexpr Vector2 kNowhere{960, 900};

  Button* ok_;
  Button* cancel_;
};

TEST_F(ButtonPresses, ClicksOnceOnReleaseInsideOnly) {
  struct Step {
    PointerPhase phase;
    Vector2 at;
  };
  // A click needs the Down on the button and the Up of the same press inside it; what happens in
  // between does not matter, as "slides out and back" shows.
  const struct {
    const char* what;
    std::vector<Step> steps;
    int clicks;
  } cases[] = {
      {"tap", {{PointerPhase::Down, kOk}, {PointerPhase::Up, kOk}}, 1},
      {"moves inside", {{PointerPhase::Down, kOk}, {PointerPhase::Move, kOk + Vector2{40, 20}},
                        {PointerPhase::Up, kOk + Vector2{40, 20}}}, 1},
      {"slides out and lifts outside", {{PointerPhase::Down, kOk}, {PointerPhase::Move, kNowhere},
                                        {PointerPhase::Up, kNowhere}}, 0},
      {"slides out and back", {{PointerPhase::Down, kOk}, {PointerPhase::Move, kNowhere},
                               {PointerPhase::Move, kOk}, {PointerPhase::Up, kOk}}, 1},
      {"lifts on another button", {{PointerPhase::Down, kOk}, {PointerPhase::Move, kCancel},
                                   {PointerPhase::Up, kCancel}}, 0},
      {"cancelled by the device", {{PointerPhase::Down, kOk}, {PointerPhase::Cancel, kOk}}, 0},
      {"pressed beside it", {{PointerPhase::Down, kNowhere}, {PointerPhase::Move, kOk}, {PointerPhase::Up, kOk}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so the count starts again each time. Cancel's count is not
    // reset because it must stay zero through all the cases.
    ok_->GetComponent<PressCounter>()->count = 0;
    for (const Step& step : c.steps) Pointer(step.phase, step.at);
    EXPECT_EQ(Clicks(*ok_), c.clicks);
    EXPECT_EQ(Clicks(*cancel_), 0);
    EXPECT_FALSE(ok_->isPressed()) << "released";
  }
}

TEST_F(ButtonPresses, NotInteractableTakesThePressButDoesNotClick) {
  ok_->interactable = false;
  EXPECT_TRUE(Press(kOk)) << "the world does not get it either";
  EXPECT_FALSE(ok_->isPressed());
  Release(kOk);
  EXPECT_EQ(Clicks(*ok_), 0);
  EXPECT_EQ(ok_->tint(), ok_->disabledColor);
}

// The second argument is the pointer id. A press belongs to the finger that made it, so lifting
// finger 2 must leave finger 1's button held.
TEST_F(ButtonPresses, TwoFingersPressTwoButtonsAtOnce) {
  EXPECT_TRUE(Press(kOk, 1));
  EXPECT_TRUE(Press(kCancel, 2));
  EXPECT_TRUE(ok_->isPressed());
  EXPECT_TRUE(cancel_->isPressed());
  Release(kCancel, 2);
  EXPECT_EQ(Clicks(*cancel_), 1);
  EXPECT_TRUE(ok_->isPressed()) << "the other finger still holds its button";
  Release(kOk, 1);
  EXPECT_EQ(Clicks(*ok_), 1);
}

TEST_F(ButtonPresses, ASecondFingerOnAHeldButtonDoesNotClickIt) {
  Press(kOk, 1);
  // The second press is taken, so it does not reach the world, but finger 1 stays the owner:
  // lifting finger 2 inside neither clicks nor ends the press.
  EXPECT_TRUE(Press(kOk + Vector2{30, 0}, 2));
  Release(kOk, 2);
  EXPECT_EQ(Clicks(*ok_), 0);
  EXPECT_TRUE(ok_->isPressed());
  Release(kOk, 1);
  EXPECT_EQ(Clicks(*ok_), 1);
}

TEST_F(ButtonPresses, PressedLookWhileHeldInside) {
  EXPECT_EQ(ok_->tint(), Color::white());
  Press(kOk);
  EXPECT_EQ(ok_->tint(), ok_->pressedColor);
  Drag(kNowhere);
  EXPECT_EQ(ok_->tint(), Color::white()) << "released look while the finger is outside";
  Drag(kOk);
  EXPECT_EQ(ok_->tint(), ok_->pressedColor);
  Release(kOk);
  EXPECT_EQ(ok_->tint(), Color::white());
}

TEST_F(ButtonPresses, ADeactivatedButtonIsNotHitAndForgetsItsPress) {
  Press(kOk);
  ok_->gameObject().SetActive(false);
  Release(kOk);
  EXPECT_EQ(Clicks(*ok_), 0);
  // Reactivating must not bring the old press back, or the button would look held with no finger
  // on it.
  ok_->gameObject().SetActive(true);
  EXPECT_FALSE(ok_->isPressed());

  // Only the Button component is switched off here. Its object stays active with its Image, which
  // lets pointers through by default, so the press finds no taker.
  ok_->setEnabled(false);
  EXPECT_FALSE(Press(kOk)) << "a disabled button takes no pointer";
}

}  // namespace
