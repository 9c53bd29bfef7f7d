// What a director's bindings name, checked when content loads: the track is
// in the timeline, bound once, to an object that carries what the track
// drives (with the states its clips play and the components its markers call).
#include <set>
#include <utility>

#include "engine/animation/controller_data.h"
#include "engine/base/content_error.h"
#include "engine/core/shared_names.h"
#include "engine/timeline/track_player.h"
#include "platform/animation.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace engine {

namespace {

// Words for the message Check gives when the object lacks the part its track drives; a custom
// track names its bound type if that type is found.
const char* KindName(const TrackData& track) {
  switch (track.kind) {
    case TrackKind::Animation: return "an Animator";
    case TrackKind::Audio: return "an AudioSource";
    case TrackKind::Custom: {
      const TypeInfo* bound = FindType(track.custom->binding_type);
      return bound ? bound->name.c_str() : "what the track type binds";
    }
    default: return "the object";
  }
}

std::string TrackNames(const TimelineData& timeline) {
  std::string names;
  for (const TrackData& track : timeline.tracks) names += (names.empty() ? "" : ", ") + track.name;
  return names.empty() ? "none" : names;
}

// IsA also accepts a component of a derived type; components without reflected type information
// are passed over.
bool HasComponent(GameObject& object, const TypeInfo& type) {
  for (const auto& component : object.components()) {
    const TypeInfo* own = component->reflectedType();
    if (own && own->IsA(type)) return true;
  }
  return false;
}

// Checks one director's bindings in order. An instance serves a single director, because bound_
// collects the tracks seen so far, and the first problem throws and ends the run.
class BindingCheck {
 public:
  BindingCheck(const PlacedComponent& placed, const PlayableDirector& director)
      : placed_(placed), director_(director) {}

  void Run() {
    for (std::size_t i = 0; i < director_.bindings.size(); ++i)
      Check(director_.bindings[i], placed_.place + ".bindings[" + std::to_string(i) + "]");
  }

 private:
  // Never returns, so the code after a failed test can use the pointer that was just tested.
  [[noreturn]] void Fail(const std::string& place, const std::string& what) const {
    throw ContentError(placed_.file, place, what);
  }

  // The order matters: each step uses what the one before it resolved, from timeline to track to
  // object to the part driven.
  void Check(const TimelineBinding& binding, const std::string& at) {
    // A binding's own timeline takes precedence over the director's playableAsset.
    const TimelineAsset* asset = binding.timeline ? binding.timeline : director_.playableAsset;
    if (!asset) Fail(at, "names no \"timeline\", and the director has no playableAsset");
    const TimelineData& timeline = asset->data();
    const TrackData* track = timeline.FindTrack(binding.track);
    if (!track)
      Fail(at + ".track", timeline.file + " has no track '" + binding.track + "' (tracks: " + TrackNames(timeline) + ")");
    // The key is the resolved timeline plus the track, so a binding that names the playableAsset
    // outright clashes with one that leaves the timeline out, while tracks of two different
    // timelines never clash.
    if (!bound_.emplace(asset, track).second)
      Fail(at, "track '" + track->name + "' of " + timeline.file + " is bound twice");
    GameObject* object = binding.object.get();
    if (!object) Fail(at + ".object", "binds no object");
    Object* part = BoundPart(*track, *object);
    if (!part)
      Fail(at + ".object", "'" + object->path() + "' has no " + KindName(*track) + " for track '" + track->name +
                               "' of " + timeline.file);
    // The cast relies on BoundPart giving an Animator for an animation track.
    if (track->kind == TrackKind::Animation) CheckStates(*track, *static_cast<Animator*>(part), timeline, at);
    if (track->kind == TrackKind::Signal) CheckMarkers(*track, *object, timeline, at);
  }

  // A controller set in content is the one the clips' states must be in.
  void CheckStates(const TrackData& track, const Animator& animator, const TimelineData& timeline,
                   const std::string& at) const {
    if (!animator.controller()) return;
    const ControllerData& controller = animator.controller()->data();
    for (std::size_t i = 0; i < track.clips.size(); ++i) {
      const TimelineClip& clip = track.clips[i];
      // A negative layer turns into a huge unsigned value, so it fails the range test below
      // instead of indexing the list. With two layers, 0 and 1 are looked up, while 2 and -1 are
      // both reported.
      const std::size_t layer = static_cast<std::size_t>(clip.layer);
      if (layer < controller.layers.size() && controller.layers[layer].FindState(clip.state) >= 0) continue;
      Fail(at + ".object", controller.file + " has no state '" + clip.state + "' in layer " +
                               std::to_string(clip.layer) + ", which " + timeline.file + " " + track.place +
                               ".clips[" + std::to_string(i) + "] plays");
    }
  }

  void CheckMarkers(const TrackData& track, GameObject& object, const TimelineData& timeline,
                    const std::string& at) const {
    for (const SignalMarker& marker : track.markers) {
      // A marker without a component asks nothing of the object, so it passes.
      if (!marker.component || HasComponent(object, *marker.component)) continue;
      Fail(at + ".object", "'" + object.path() + "' has no " + marker.component->name + ", whose '" +
                               marker.operation->name + "' a marker of track '" + track.name + "' of " +
                               timeline.file + " calls");
    }
  }

  const PlacedComponent& placed_;
  const PlayableDirector& director_;
  // Timeline and track pairs already bound, compared by address.
  std::set<std::pair<const TimelineAsset*, const TrackData*>> bound_;
};

void CheckBindings(const ContentView& content) {
  for (const PlacedComponent* placed : content.PlacementsOf(typeid(PlayableDirector))) {
    if (const auto* director = dynamic_cast<const PlayableDirector*>(placed->component))
      BindingCheck(*placed, *director).Run();
  }
}

// Initialising this constant registers the check, so no other code here has to call CheckBindings;
// the value itself is not read.
[[maybe_unused]] const bool kBindingChecks = RegisterContentCheck(CheckBindings);

}  // namespace

}  // namespace engine
