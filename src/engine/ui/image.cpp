/*
 * Registers the image component and its enums for reflection under the names given here, and holds
 * the setter that limits the fill amount.
 */
#include "platform/reflect.h"
#include "platform/ui.h"

REFLECT_ENUM(ImageType) {
  type.Value("Simple", ImageType::Simple).Value("Sliced", ImageType::Sliced).Value("Filled", ImageType::Filled);
}

REFLECT_ENUM(FillMethod) {
  type.Value("Horizontal", FillMethod::Horizontal)
      .Value("Vertical", FillMethod::Vertical)
      .Value("Radial360", FillMethod::Radial360);
}

REFLECT_ENUM(FillOrigin) {
  type.Value("Bottom", FillOrigin::Bottom)
      .Value("Right", FillOrigin::Right)
      .Value("Top", FillOrigin::Top)
      .Value("Left", FillOrigin::Left);
}

// Keeps the stored amount within 0 to 1, so 1.3 is stored as 1.
void Image::setFillAmount(float amount) { fill_amount_ = Math::Clamp01(amount); }

// fillAmount is a property so that it goes through the clamping setter, which a plain field would
// bypass.
REFLECT_TYPE(Image) {
  type.Field("color", &Image::color)
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
      .Field("blocksPointers", &Image::blocksPointers);
}
