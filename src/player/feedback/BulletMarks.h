#pragma once
// The marks bullets leave on static surfaces: a fixed set of thin dark
// discs, made when the scene starts, laid flat on the surface at the hit
// point; the oldest is moved when all are in use, and each fades out after a
// few seconds of game time.
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "player/feedback/MarkRing.h"

class BulletMarks : public Component {
 public:
  static inline Handle<BulletMarks> instance;

  int Count = 32;
  float Size = 0.2f;
  float SolidSeconds = 4.0f;
  float FadeSeconds = 2.0f;

  // A mark at `point` on a surface facing `normal`; nothing for a zero normal.
  void Place(Vector3 point, Vector3 normal);
  // The mark objects, one per slot (for tests and tools).
  const std::vector<Handle<GameObject>>& marks() const { return marks_; }

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void Shade(int slot, float opacity);
  std::unique_ptr<MarkRing> ring_;
  std::vector<Handle<GameObject>> marks_;
  std::vector<float> shown_opacity_;
};
