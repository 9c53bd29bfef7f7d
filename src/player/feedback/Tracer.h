#pragma once
// A tracer's streak: a thin glowing bar that runs from the muzzle to where the
// shot lands in a tenth of a second, its tail catching up with its head, then
// hides until the next flight.
#include "platform/component.h"
#include "platform/math.h"

// How far along the flight the streak's tail and head are, as fractions of
// the way from muzzle to hit, at fraction `t` of its life.
struct StreakSpan {
  float tail = 0.0f;
  float head = 0.0f;
};
StreakSpan SpanAt(float t);

class Tracer : public Component {
 public:
  float Seconds = 0.1f;
  float Thickness = 0.035f;

  void Fly(Vector3 from, Vector3 to);

 protected:
  void OnFrame() override;

 private:
  void Place(float t);
  Vector3 from_;
  Vector3 to_;
  float started_at_ = 0.0f;
};
