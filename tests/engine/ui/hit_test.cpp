/*
 * Checks which widget a position reaches and where the later events of that pointer go. Pad
 * components record what they are sent, while the Press, Drag and Release helpers report whether
 * the UI took the event; WidgetAt answers the hit question without sending anything. On this 1920
 * by 1080 screen canvas units equal pixels, so a pad's offset from the centre adds directly to
 * (960, 540).
 */
#include "ui_world.h"

namespace {

// Records what it got; accepts a Down or lets it through, as told.
class Pad : public Component, public engine::PointerTarget {
 public:
  bool OnPointerDown(const engine::PointerEvent& e, const engine::PointerContext& c) override {
    downs.push_back(e.position);
    last_inside = c.inside;
    // The return value decides capture: true makes this pad the receiver of the pointer's later
    // events, false passes the press on to the widget beneath.
    return accept;
  }
  void OnPointerMove(const engine::PointerEvent& e, const engine::PointerContext& c) override {
    moves.push_back(e.position);
    last_inside = c.inside;
  }
  void OnPointerUp(const engine::PointerEvent& e, const engine::PointerContext& c) override {
    // The phase is kept rather than the position because a cancelled pointer ends here too, and
    // the tests must tell Cancel from Up.
    ups.push_back(e.phase);
    last_inside = c.inside;
  }
  bool accept = true;
  bool last_inside = false;
  std::vector<Vector2> downs, moves;
  std::vector<engine::PointerPhase> ups;
};

class HitTesting : public ui_test::UiWorld {
 protected:
  HitTesting() { SetScreenSize(1920, 1080); }

  Pad& MakePad(GameObject& parent, const std::string& name, Vector2 position, Vector2 size = {400, 400}) {
    return MakeRect(parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size}).AddComponent<Pad>();
  }

  static constexpr Vector2 kCentre{960, 540};
};

TEST_F(HitTesting, TheLaterSiblingIsOnTop) {
  GameObject& canvas = MakeCanvas();
  Pad& first = MakePad(canvas, "First", {0, 0});
  Pad& second = MakePad(canvas, "Second", {100, 0});
  EXPECT_EQ(engine::WidgetAt(kCentre), &second);
  // First spans x 760 to 1160 and Second 860 to 1260, so x = 770 meets only First, while the
  // centre at 960 lies in both.
  EXPECT_EQ(engine::WidgetAt({770, 540}), &first) << "where only the first lies";
  EXPECT_TRUE(Press(kCentre));
  EXPECT_TRUE(first.downs.empty());
  EXPECT_EQ(second.downs.size(), 1u);

  // Index 0 puts Second before First among the siblings, which leaves First on top.
  second.transform().SetSiblingIndex(0);
  EXPECT_EQ(engine::WidgetAt(kCentre), &first);
}

TEST_F(HitTesting, ChildrenAreOverTheirParentAndHigherCanvasesOverLower) {
  GameObject& low = MakeCanvas("Low", 0);
  GameObject& high = MakeCanvas("High", 5);
  Pad& parent = MakePad(low, "Parent", {0, 0});
  Pad& child = MakePad(parent.gameObject(), "Child", {0, 0}, {100, 100});
  EXPECT_EQ(engine::WidgetAt(kCentre), &child);

  Pad& overlay = MakePad(high, "Overlay", {0, 0}, {1000, 1000});
  high.transform().SetSiblingIndex(0);  // first in the hierarchy, yet on top by its order
  EXPECT_EQ(engine::WidgetAt(kCentre), &overlay);
  // From here the layers are taken away one by one, each time uncovering the next: overlay, then
  // child, then parent.
  overlay.setEnabled(false);
  EXPECT_EQ(engine::WidgetAt(kCentre), &child) << "a disabled widget is not hit";
  child.gameObject().SetActive(false);
  EXPECT_EQ(engine::WidgetAt(kCentre), &parent) << "nor an inactive one";
  EXPECT_EQ(engine::WidgetAt({10, 10}), nullptr);
  EXPECT_FALSE(Press({10, 10})) << "nothing there: the world may use it";
}

TEST_F(HitTesting, ADeclinedPressFallsThroughToTheWidgetBeneath) {
  GameObject& canvas = MakeCanvas();
  Pad& below = MakePad(canvas, "Below", {0, 0});
  Pad& above = MakePad(canvas, "Above", {0, 0});
  above.accept = false;
  EXPECT_TRUE(Press(kCentre));
  // Both pads see the Down, since the upper one is asked before it declines. Only the one that
  // accepted may get the moves that follow.
  EXPECT_EQ(above.downs.size(), 1u);
  EXPECT_EQ(below.downs.size(), 1u);
  Drag(kCentre + Vector2{5, 0});
  EXPECT_TRUE(above.moves.empty());
  EXPECT_EQ(below.moves.size(), 1u) << "the one that accepted captured it";
}

TEST_F(HitTesting, ABlockingImageHidesWhatIsBeneathIt) {
  GameObject& canvas = MakeCanvas();
  Pad& pad = MakePad(canvas, "Pad", {0, 0});
  // Anchors from 0 to 1 with no size of its own stretch the image over the whole canvas, and as
  // the later sibling it lies above the pad.
  Image& backdrop = MakeRect(canvas, "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Image>();
  EXPECT_EQ(engine::WidgetAt(kCentre), &pad) << "a plain image lets pointers through";
  backdrop.blocksPointers = true;
  EXPECT_TRUE(Press(kCentre));
  EXPECT_TRUE(pad.downs.empty());
}

TEST_F(HitTesting, ACapturedPointerFollowsItsWidgetUntilItLifts) {
  GameObject& canvas = MakeCanvas();
  Pad& stick = MakePad(canvas, "Stick", {-600, 0});
  Pad& look = MakePad(canvas, "Look", {600, 0});
  // The pad centres: 960 - 600 = 360 and 960 + 600 = 1560.
  const Vector2 on_stick{360, 540}, on_look{1560, 540};

  EXPECT_TRUE(Press(on_stick, 1));
  EXPECT_TRUE(Press(on_look, 2));
  EXPECT_TRUE(Drag(on_look + Vector2{300, 0}, 1)) << "finger 1 wandered over the look zone";
  EXPECT_TRUE(Drag(on_look + Vector2{10, 0}, 2));
  ASSERT_EQ(stick.moves.size(), 1u);
  EXPECT_FALSE(stick.last_inside);
  ASSERT_EQ(look.moves.size(), 1u);
  EXPECT_TRUE(look.last_inside);

  EXPECT_TRUE(Release(on_look, 1));
  EXPECT_EQ(stick.ups, std::vector{engine::PointerPhase::Up});
  EXPECT_TRUE(look.ups.empty());
  // The position is over the stick, yet a move alone captures nothing; only a new Down could.
  EXPECT_FALSE(Drag(on_stick, 1)) << "lifted: nothing holds it";

  // Pointer 2 is still held by the look pad. A second Down must first end that hold with a Cancel,
  // so the old owner is not left pressed, and then capture the stick.
  EXPECT_TRUE(Press(on_stick, 2)) << "down again without an Up";
  EXPECT_EQ(look.ups, std::vector{engine::PointerPhase::Cancel});
  engine::CancelAllPointers();
  EXPECT_EQ(stick.ups.back(), engine::PointerPhase::Cancel);
}

}  // namespace
