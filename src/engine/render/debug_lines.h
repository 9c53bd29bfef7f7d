#pragma once
// Lines asked for with Debug::DrawLine, kept until their time is up: a line
// of no duration is drawn in the frame that asked for it only. Off (the
// default), nothing is kept.
#include <vector>

#include "platform/math.h"

namespace engine {

struct DebugLine {
  Vector3 start;
  Vector3 end;
  Color color;
  double until;  // game time
};

const std::vector<DebugLine>& DebugLines();
// After a frame is drawn: forgets the lines whose time is up at `now`.
void DropExpiredDebugLines(double now);
void ClearDebugLines();
// Turning it off forgets the lines kept so far.
void SetDebugDrawing(bool on);

}  // namespace engine
