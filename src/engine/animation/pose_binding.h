#pragma once
// The objects a controller animates under one animator, with the placement
// each had when bound (its rest). Keys are relative to the rest, so one
// controller fits rigs of different sizes: a position key adds to the rest
// position, a rotation key turns after the rest rotation (about the object's
// own axes), a scale key multiplies the rest scale. Every evaluation starts
// from the rest, so a value keyed by some states goes back to rest in a state
// that does not key it; values no state keys are never written.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/controller_data.h"
#include "platform/transform.h"

namespace engine {

class PoseBinding {
 public:
  // `warn` hears of each animated path that names no object.
  PoseBinding(const ControllerData& data, Transform& root,
              const std::function<void(const std::string&)>& warn);

  void BeginPose();
  void ApplyState(const StateDef& state, double time);
  // `weight` 0 is all `from`, 1 all `to`.
  void ApplyCrossfade(const StateDef& from, double from_time, const StateDef& to, double to_time,
                      float weight);
  void Write() const;
  void RestoreRest();

 private:
  struct LocalPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  struct Slot {
    Handle<Transform> target;
    LocalPose rest;
  };

  void Sample(const StateDef& state, double time, std::vector<LocalPose>& pose) const;

  const ControllerData* data_;
  std::vector<Slot> slots_;
  std::vector<LocalPose> pose_;
  std::vector<LocalPose> from_;
  std::vector<LocalPose> to_;
};

}  // namespace engine
