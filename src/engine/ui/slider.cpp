/*
 * Passes the value through Constrain whenever it, a limit or the whole-number setting changes. The
 * setters do not invoke onValueChanged; a caller that wants it run must do so.
 */
#include "platform/reflect.h"
#include "platform/ui.h"

REFLECT_ENUM(SliderDirection) {
  type.Value("LeftToRight", SliderDirection::LeftToRight)
      .Value("RightToLeft", SliderDirection::RightToLeft)
      .Value("BottomToTop", SliderDirection::BottomToTop)
      .Value("TopToBottom", SliderDirection::TopToBottom);
}

// With limits 0 and 10, 12.4 becomes 10, and 3.7 becomes 4 when whole numbers are on.
float Slider::Constrain(float value) const {
  const float v = Math::Clamp(value, min_, max_);
  return whole_numbers_ ? Math::Round(v) : v;
}

void Slider::setMinValue(float value) {
  min_ = value;
  value_ = Constrain(value_);
}

// Overwrites the stored value: 8 cut to 5 by a maximum of 5 stays 5 after the maximum returns to
// 10.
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
  // Equal limits leave no span to measure along, so the place is 0.
  return min_ == max_ ? 0.0f : Math::InverseLerp(min_, max_, value_);
}

REFLECT_TYPE(Slider) {
  type.Property("minValue", &Slider::minValue, &Slider::setMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
      .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
      .Property("value", &Slider::value, &Slider::setValue)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("interactable", &Slider::interactable)
      .Field("onValueChanged", &Slider::onValueChanged);
}
