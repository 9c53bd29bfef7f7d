/*
 * Drives a slider with pointer events and setters, then checks its value, the rectangles it moves
 * and how often its change event runs. The fixture builds the slider from nested rectangles and
 * binds the event to a counting component through reflection. A pointer position becomes a
 * fraction of the handle area, then a value from 0 to 50, and the fill and handle are placed from
 * that value.
 */
#include "platform/reflect.h"
#include "ui_world.h"

namespace {

class ChangeCounter : public Component {
 public:
  void Changed() { ++changes; }
  int changes = 0;
};
// Registering the type and its operation by name is what lets the fixture find both and bind them
// to the slider's event.
REFLECT_TYPE(ChangeCounter) { type.Operation("Changed", &ChangeCounter::Changed); }

// A slider 1000 units wide at the centre of a 1920 × 1080 screen: its bar runs
// from x 460 to 1460, its handle slides over an area 40 units narrower.
class SliderDrags : public ui_test::UiWorld {
 protected:
  SliderDrags() {
    SetScreenSize(1920, 1080);
    GameObject& canvas = MakeCanvas();
    GameObject& object = MakeRect(canvas, "Sensitivity", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 60}});
    GameObject& fill_area = MakeRect(object, "Fill Area", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    fill_ = &MakeRect(fill_area, "Fill", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The size of -40 is relative to the stretched parent, so the area is 1000 - 40 = 960 wide and
    // runs from x 480 to 1440. Pointer positions in the tests are counted from that 480.
    GameObject& slide_area = MakeRect(object, "Handle Slide Area", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0}});
    handle_ = &MakeRect(slide_area, "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 0}});
    slider_ = &object.AddComponent<Slider>();
    slider_->fillRect = fill_->GetComponent<UiRect>();
    slider_->handleRect = handle_->GetComponent<UiRect>();
    slider_->setMaxValue(50.0f);
    counter_ = &object.AddComponent<ChangeCounter>();
    const engine::TypeInfo* type = engine::FindType("ChangeCounter");
    // The event holds a target, its type and an operation, so the counter must already have been
    // added to the object.
    slider_->onValueChanged.Add({Handle<Object>(counter_), type, type->FindOperation("Changed"), nullptr});
  }

  Slider* slider_;
  GameObject* fill_;
  GameObject* handle_;
  ChangeCounter* counter_;
};

TEST_F(SliderDrags, FollowsThePointerAlongTheHandleArea) {
  // 240 / 960 × 50 = 12.5. Later moves also change y, which has no effect on a horizontal slider.
  EXPECT_TRUE(Press({480 + 240, 540}));  // a quarter of the slide area
  EXPECT_FLOAT_EQ(slider_->value(), 12.5f);
  Drag({480 + 480, 560});
  EXPECT_FLOAT_EQ(slider_->value(), 25.0f);
  Drag({1900, 100});
  EXPECT_FLOAT_EQ(slider_->value(), 50.0f) << "held at the maximum beyond the end, wherever the finger goes";
  Drag({10, 540});
  EXPECT_FLOAT_EQ(slider_->value(), 0.0f);
  Release({10, 540});
  // The changes are to 12.5, 25, 50 and 0. Releasing where the last drag ended adds none.
  EXPECT_EQ(counter_->changes, 4);
  Drag({960, 540});
  EXPECT_FLOAT_EQ(slider_->value(), 0.0f) << "released: moves go nowhere";
}

TEST_F(SliderDrags, FillAndHandleFollowTheValue) {
  slider_->setValue(20.0f);  // 0.4 of the way
  // The fill spans the whole 1000-unit bar, so 0.4 gives 400 from x 460. The handle's centre
  // travels over 960 units and lands at 480 + 384 = 864.
  ui_test::ExpectRect(ScreenRect(*fill_), {460, 510, 400, 60});
  EXPECT_NEAR(ScreenRect(*handle_).center().x, 480 + 0.4f * 960, 1e-3f);
  EXPECT_EQ(counter_->changes, 0) << "a setter does not run onValueChanged";
}

TEST_F(SliderDrags, RunsOnValueChangedOnlyWhenTheValueChanges) {
  slider_->setWholeNumbers(true);
  Press({480 + 96, 540});     // a tenth of the way: 5
  EXPECT_FLOAT_EQ(slider_->value(), 5.0f);
  // 99 / 960 × 50 is about 5.16 and rounds to the 5 already held, so the event must not run a
  // second time.
  Drag({480 + 96 + 3, 540});  // 5.16: still 5
  EXPECT_FLOAT_EQ(slider_->value(), 5.0f);
  EXPECT_EQ(counter_->changes, 1);
}

TEST_F(SliderDrags, ReversedDirectionsCountFromTheOtherEnd) {
  slider_->direction = SliderDirection::RightToLeft;
  Press({480 + 240, 540});
  // The press lies a quarter from the left and so three quarters from the right: 0.75 × 50 = 37.5.
  EXPECT_FLOAT_EQ(slider_->value(), 37.5f);
  Release({480 + 240, 540});
  ui_test::ExpectRect(ScreenRect(*fill_), {460 + 250, 510, 750, 60});  // filled from the right
}

TEST_F(SliderDrags, NotInteractableHoldsItsValue) {
  slider_->interactable = false;
  slider_->setValue(10.0f);
  // The press is still taken by the slider although the value does not move. The setter above
  // works while interaction is off.
  EXPECT_TRUE(Press({960, 540}));
  Drag({1400, 540});
  EXPECT_FLOAT_EQ(slider_->value(), 10.0f);
  EXPECT_EQ(counter_->changes, 0);
}

}  // namespace
