/*
 * Holds the widgets' setters, which keep stored values within their limits, and the tables that
 * expose the widgets to reflection. Properties there go through the same setters, so values set by
 * name are constrained as well.
 */
#include <cmath>

#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/ui.h"

REFLECTED_ENUM(FillMethod);

REFLECT_ENUM(FillMethod) {
  type.Value("Horizontal", FillMethod::Horizontal)
      .Value("Vertical", FillMethod::Vertical)
      .Value("Radial360", FillMethod::Radial360);
}

void Image::setFillAmount(float amount) { fill_amount_ = Math::Clamp01(amount); }

// Clamps first, then rounds: with limits 0 to 10 and whole numbers on, 7.6 becomes 8 and 12
// becomes 10.
float Slider::Constrain(float value) const {
  const float v = Math::Clamp(value, min_, max_);
  return whole_numbers_ ? Math::Round(v) : v;
}

// The new limit is stored before the value is constrained against it. Raising the minimum from 0
// to 5 turns a value of 3 into 5, and lowering it again does not bring the 3 back.
void Slider::setMinValue(float value) {
  min_ = value;
  value_ = Constrain(value_);
}

void Slider::setMaxValue(float value) {
  max_ = value;
  value_ = Constrain(value_);
}

void Slider::setValue(float value) { value_ = Constrain(value); }

void Slider::setWholeNumbers(bool whole) {
  whole_numbers_ = whole;
  value_ = Constrain(value_);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  return min_ == max_ ? 0.0f : Math::InverseLerp(min_, max_, value_);
}

void Button::Click() {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

REFLECT_TYPE(Text) {
  type.Property("text", &Text::text, &Text::setText)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize);
}

REFLECT_TYPE(Image) {
  type.Field("color", &Image::color)
      .Field("fillMethod", &Image::fillMethod)
      .Property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

// Order matters to whoever sets these: a value of 80 set while the maximum is 10 is stored as 10,
// and a later maximum of 100 does not restore it.
REFLECT_TYPE(Slider) {
  type.Property("minValue", &Slider::minValue, &Slider::setMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
      .Property("value", &Slider::value, &Slider::setValue);
}

REFLECT_TYPE(Button) {
  type.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Operation("Click", &Button::Click);
}
