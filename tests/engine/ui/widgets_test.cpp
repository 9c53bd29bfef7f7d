/*
 * Tests the slider, image and button on their own, without a canvas, screen or frames. Each test
 * makes its own world current before creating objects and clears it at the end, before the local
 * world is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/ui.h"

namespace {

TEST(Slider, KeepsItsValueInsideItsRange) {
  engine::World world;
  engine::World::MakeCurrent(&world);
  Slider& slider = GameObject::Create("Bar").AddComponent<Slider>();
  slider.setMaxValue(100.0f);
  slider.setValue(150.0f);
  EXPECT_EQ(slider.value(), 100.0f);
  slider.setValue(-3.0f);
  EXPECT_EQ(slider.value(), 0.0f);
  // 40 fits the range of 0 to 100 but not the new maximum of 20, so the setter for the maximum
  // must clamp the value too.
  slider.setValue(40.0f);
  slider.setMaxValue(20.0f);
  EXPECT_EQ(slider.value(), 20.0f) << "shrinking the range moves the value in";
  slider.setWholeNumbers(true);
  slider.setValue(7.6f);
  EXPECT_EQ(slider.value(), 8.0f);
  // With whole numbers on, 7.6 became 8, and 8 of 20 is 0.4.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.4f);
  engine::World::MakeCurrent(nullptr);
}

TEST(Image, ClampsItsFillAmount) {
  engine::World world;
  engine::World::MakeCurrent(&world);
  Image& image = GameObject::Create("Health").AddComponent<Image>();
  // The fill is a fraction from 0 to 1, so 100 is not a percentage and ends up as 1.
  image.setFillAmount(100.0f);
  EXPECT_EQ(image.fillAmount(), 1.0f);
  image.setFillAmount(-0.05f);
  EXPECT_EQ(image.fillAmount(), 0.0f);
  engine::World::MakeCurrent(nullptr);
}

int g_clicks = 0;
class ClickCounter : public Component {
 public:
  void Count() { ++g_clicks; }
};
// The button's event calls Count by reflection, so the names given here must match the ones the
// test looks up.
REFLECT_TYPE(ClickCounter) { type.Operation("Count", &ClickCounter::Count); }

TEST(Button, ClickRunsItsEventListOnlyWhenInteractable) {
  engine::World world;
  engine::World::MakeCurrent(&world);
  GameObject& object = GameObject::Create("Ok");
  ClickCounter& counter = object.AddComponent<ClickCounter>();
  Button& button = object.AddComponent<Button>();
  const engine::TypeInfo* type = engine::FindType("ClickCounter");
  button.onClick.Add({Handle<Object>(&counter), type, type->FindOperation("Count"), nullptr});
  g_clicks = 0;
  button.Click();
  EXPECT_EQ(g_clicks, 1);
  button.interactable = false;
  button.Click();
  EXPECT_EQ(g_clicks, 1);
  // Interactable again, so that only the inactive object can stop the last click.
  button.interactable = true;
  object.SetActive(false);
  button.Click();
  EXPECT_EQ(g_clicks, 1) << "an inactive button does not click";
  engine::World::MakeCurrent(nullptr);
}

}  // namespace
