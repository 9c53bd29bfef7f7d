/*
 * Computes local placements for a controller's animated objects and writes them to their
 * transforms. A frame runs BeginPose, then ApplyState or ApplyCrossfade, then Write; pose_ is
 * empty until BeginPose has sized it. Slots are matched by index with the controller data's slots,
 * and that data is held by pointer, so it must outlive the binding.
 */
#include "engine/animation/pose_binding.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The time a state's key frames are read at: wrapped for a looping state,
// held at the end for one that plays once.
float KeyTime(const StateDef& state, double time) {
  const double length = state.length;
  // At time 5 with length 2, a looping state reads its keys at 1 and one that plays once at 2.
  return static_cast<float>(state.loop ? std::fmod(time, length) : std::min(time, length));
}

}  // namespace

PoseBinding::PoseBinding(const ControllerData& data, Transform& root,
                         const std::function<void(const std::string&)>& warn)
    : data_(&data) {
  for (const AnimatedSlot& slot : data.slots) {
    Transform* target = slot.path == "." ? &root : root.Find(slot.path);
    if (!target) warn("no object '" + slot.path + "' to animate");
    Slot bound;
    bound.target = Handle<Transform>(target);
    if (target)
      bound.rest = {target->localPosition(), target->localRotation(), target->localScale()};
    // A path without an object still takes a slot, since tracks address slots by index; Write
    // skips it.
    slots_.push_back(std::move(bound));
  }
}

void PoseBinding::BeginPose() {
  pose_.resize(slots_.size());
  for (std::size_t i = 0; i < slots_.size(); ++i) pose_[i] = slots_[i].rest;
}

void PoseBinding::Sample(const StateDef& state, double time, std::vector<LocalPose>& pose) const {
  const float t = KeyTime(state, time);
  for (const TransformTrack& track : state.tracks) {
    const std::size_t slot = static_cast<std::size_t>(track.slot);
    const LocalPose& rest = slots_[slot].rest;
    LocalPose& p = pose[slot];
    // Computed from the rest and not from p, so applying a state twice does not add up. Channels
    // without a key keep what the pose already holds.
    if (track.position) p.position = rest.position + track.position->Evaluate(t);
    if (track.rotation) p.rotation = rest.rotation * Quaternion::Euler(track.rotation->Evaluate(t));
    if (track.scale) p.scale = Vector3::Scale(rest.scale, track.scale->Evaluate(t));
  }
}

void PoseBinding::ApplyState(const StateDef& state, double time) { Sample(state, time, pose_); }

void PoseBinding::ApplyCrossfade(const StateDef& from, double from_time, const StateDef& to,
                                 double to_time, float weight) {
  // Both sides start from the same pose, so a channel keyed by one state alone blends with the
  // value from before. With x at 1, a +2 key in `from` and none in `to`, weight 0.25 gives 2.5.
  from_ = pose_;
  to_ = pose_;
  Sample(from, from_time, from_);
  Sample(to, to_time, to_);
  for (std::size_t i = 0; i < pose_.size(); ++i) {
    pose_[i].position = Vector3::Lerp(from_[i].position, to_[i].position, weight);
    pose_[i].rotation = Quaternion::Slerp(from_[i].rotation, to_[i].rotation, weight);
    pose_[i].scale = Vector3::Lerp(from_[i].scale, to_[i].scale, weight);
  }
}

void PoseBinding::Write() const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Transform* target = slots_[i].target.get();
    if (!target) continue;
    const AnimatedSlot& keyed = data_->slots[i];
    if (keyed.position) target->setLocalPosition(pose_[i].position);
    if (keyed.rotation) target->setLocalRotation(pose_[i].rotation);
    if (keyed.scale) target->setLocalScale(pose_[i].scale);
  }
}

void PoseBinding::RestoreRest() {
  BeginPose();
  Write();
}

}  // namespace engine
