#pragma once
// A short red flash along the screen's edge when an enemy bullet strikes the
// player, on the side the shot came from relative to where the player looks.
#include <array>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

enum class HitSide { Front, Right, Back, Left };

// The side of the view a shot came from. `shotTravel` is the bullet's
// direction of flight (the shooter stands the other way); `viewYaw` is the
// view's turn about +Y in degrees. Height is ignored; a shot with no
// horizontal travel (from straight above or below) counts as from the front.
HitSide SideOfShot(Vector3 shotTravel, float viewYaw);

class HitFlash : public Component {
 public:
  static inline Handle<HitFlash> instance;

  // Edge images, one per HitSide: the top edge for the front, the bottom for the back.
  Handle<Image> Front;
  Handle<Image> Right;
  Handle<Image> Back;
  Handle<Image> Left;
  float FlashSeconds = 0.45f;

  void Flash(HitSide side);

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  Image* EdgeOf(HitSide side) const;
  std::array<float, 4> flashed_at_{-1.0f, -1.0f, -1.0f, -1.0f};  // by HitSide; negative: dark
  std::array<Color, 4> colour_{};  // by HitSide: the palette's when it lit (a store read, once)
};
