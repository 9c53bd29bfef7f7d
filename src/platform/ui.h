#pragma once
// User-interface widgets as components. Drawing and layout belong to the
// renderer; these hold what a widget shows and how it behaves.
#include <string>

#include "platform/component.h"
#include "platform/event_list.h"
#include "platform/math.h"

class Text : public Component {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  Color color = Color::white();
  float fontSize = 36.0f;

 private:
  std::string text_;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
 public:
  Color color = Color::white();
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0 to 1; values outside are clamped when set.
  float fillAmount() const { return fill_amount_; }
  void setFillAmount(float amount);

 private:
  float fill_amount_ = 1.0f;
};

class Slider : public Component {
 public:
  float minValue() const { return min_; }
  void setMinValue(float value);
  float maxValue() const { return max_; }
  void setMaxValue(float value);
  // Kept between minimum and maximum (and whole when wholeNumbers is set).
  float value() const { return value_; }
  void setValue(float value);
  bool wholeNumbers() const { return whole_numbers_; }
  void setWholeNumbers(bool whole);
  // Where the value lies between minimum and maximum, 0 to 1.
  float normalizedValue() const;

 private:
  float Constrain(float value) const;
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool whole_numbers_ = false;
};

class Button : public Component {
 public:
  bool interactable = true;
  EventList onClick;
  // A press released inside the button: runs onClick when interactable.
  void Click();
};
