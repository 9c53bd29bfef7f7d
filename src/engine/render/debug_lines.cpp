/*
 * Keeps the debug lines of the current services object, each stamped with the game time at which
 * it ends. Debug adds lines while drawing is on, the frame plan reads them, and a later expiry
 * sweep removes those that are due.
 */
#include "engine/render/debug_lines.h"

#include "engine/base/services.h"
#include "engine/core/world.h"
#include "platform/rendering.h"

namespace engine {

namespace {
struct DebugLines {
  bool on = false;
  std::vector<DebugLine> drawn;
};
DebugLines& State() { return Services::Current().Get<DebugLines>(); }
std::vector<DebugLine>& Lines() { return State().drawn; }

double Now() {
  const World* world = World::Current();
  return world ? world->clock().frameTime() : 0.0;
}
}  // namespace

const std::vector<DebugLine>& DebugLines() { return Lines(); }

void DropExpiredDebugLines(double now) {
  // Equality counts as expired, so a line of zero duration goes in the first sweep at its own
  // frame time.
  std::erase_if(Lines(), [now](const DebugLine& line) { return line.until <= now; });
}

void ClearDebugLines() { Lines().clear(); }

void SetDebugDrawing(bool on) {
  State().on = on;
  if (!on) ClearDebugLines();
}

}  // namespace engine

bool Debug::drawing() { return engine::State().on; }

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
  if (!drawing()) return;
  // A negative duration counts as zero.
  engine::Lines().push_back({start, end, color, engine::Now() + std::max(0.0f, duration)});
}

void Debug::DrawRay(Vector3 start, Vector3 direction, Color color, float duration) {
  DrawLine(start, start + direction, color, duration);
}
