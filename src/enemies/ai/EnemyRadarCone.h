#pragma once
// The radar's sight cone: whether a direction lies strictly inside half the
// view angle, measured in degrees as the sight rule measures it. Most
// directions are decided from a cosine alone; only those within a hair of
// the edge are measured, so every answer is the measured one.
#include "platform/math.h"

namespace Brindo::Zelmar::Enemy {

// The angle in degrees between two directions, as the sight rule measures it.
float SightAngle(Vector3 from, Vector3 to);

class EnemyRadarCone {
 public:
  EnemyRadarCone(Vector3 forward, float fieldOfViewAngle);

  // Whether the direction of `offset` (as normalized() gives it) is inside.
  bool HoldsDirectionOf(Vector3 offset) const;

 private:
  Vector3 forward_;
  float forward_square_;
  float half_;
  // Cosines at or above surely_in are inside, at or below surely_out outside;
  // between them the angle is measured.
  float surely_in_;
  float surely_out_;
  bool by_cosine_;
};

}  // namespace Brindo::Zelmar::Enemy
