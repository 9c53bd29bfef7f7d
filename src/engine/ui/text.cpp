/*
 * Registers the text enums and the Text type with reflection, tying each value and field to a
 * name. The strings are what named data has to match, so renaming a C++ member need not change
 * them, while changing a string does change the accepted name.
 */
#include "platform/reflect.h"
#include "platform/ui.h"

REFLECT_ENUM(TextAnchor) {
  type.Value("UpperLeft", TextAnchor::UpperLeft)
      .Value("UpperCenter", TextAnchor::UpperCenter)
      .Value("UpperRight", TextAnchor::UpperRight)
      .Value("MiddleLeft", TextAnchor::MiddleLeft)
      .Value("MiddleCenter", TextAnchor::MiddleCenter)
      .Value("MiddleRight", TextAnchor::MiddleRight)
      .Value("LowerLeft", TextAnchor::LowerLeft)
      .Value("LowerCenter", TextAnchor::LowerCenter)
      .Value("LowerRight", TextAnchor::LowerRight);
}

REFLECT_ENUM(FontStyle) {
  type.Value("Normal", FontStyle::Normal)
      .Value("Bold", FontStyle::Bold)
      .Value("Italic", FontStyle::Italic)
      .Value("BoldAndItalic", FontStyle::BoldAndItalic);
}

REFLECT_TYPE(Text) {
  // Registered as a property, so reflected writes go through setText; the fields below are bound
  // directly.
  type.Property("text", &Text::text, &Text::setText)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("richText", &Text::richText)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("outlineColor", &Text::outlineColor);
}
