// A signal track: each marker calls its operation on the bound object once per
// play, when the evaluated time first reaches it; a jump forward fires those
// it passes (so a skipped scene ends in its final state), a jump back none.
#include <vector>

#include "engine/core/hook_guard.h"
#include "engine/timeline/track_player.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace engine {

namespace {

Object* TargetOf(const SignalMarker& marker, GameObject& bound) {
  if (!marker.component) return &bound;
  for (const auto& component : bound.components()) {
    const TypeInfo* type = component->reflectedType();
    if (type && type->IsA(*marker.component)) return component.get();
  }
  return nullptr;
}

class SignalPlayer final : public TrackPlayer {
 public:
  SignalPlayer(const TrackData& track, GameObject& bound) : track_(track), bound_(&bound) {}

  void Evaluate(const Evaluation& e) override {
    // Markers are in time order; a call may end the play, which ends this player.
    while (next_ < track_.markers.size() && track_.markers[next_].time <= e.time) {
      const SignalMarker& marker = track_.markers[next_++];
      if (GameObject* bound = bound_.get()) Fire(marker, *bound);
    }
  }

 private:
  static void Fire(const SignalMarker& marker, GameObject& bound) {
    Object* target = TargetOf(marker, bound);
    if (!target) return;
    GuardedCall(marker.operation->name, [&] {
      marker.operation->call(marker.owner_type->self_of(target), marker.argument.get(), nullptr);
    });
  }

  const TrackData& track_;
  Handle<GameObject> bound_;
  std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<TrackPlayer> MakeSignalPlayer(const TrackData& track, GameObject& bound) {
  return std::make_unique<SignalPlayer>(track, bound);
}

}  // namespace engine
