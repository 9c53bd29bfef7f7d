#pragma once
// Timelines: a director plays a timeline asset (content/timelines/NAME.json)
// whose tracks move, show, animate and sound the scene objects bound to them:
//
//   director->Play(intro);             // evaluates time 0 at once
//   director->setTime(director->duration() - 0.1);  // a skip: jumps, fires the
//                                                  // signals it jumped over
//   director->AddStoppedListener([](PlayableDirector&) { ... });
//
// Two rules matter: a director advances on scaled time in the frame's
// `timeline` stage (after sequences, before navigation and animation; time
// scale 0 freezes it), and every signal marker fires exactly once per play,
// when the evaluated time first reaches it, however far a frame or a jump
// moves (a jump backwards fires none and re-arms none).
//
// Game code adds track types: a clip asset makes one playable per clip (with
// its behaviour), a track asset makes the mixer whose behaviour is called each
// frame with the track's bound object and its inputs' weights.
//
//   class SubtitleClip : public PlayableAsset { Playable CreatePlayable(...) override; };
//   class SubtitleTrack : public TrackAsset { Playable CreateTrackMixer(...) override; };
//   REFLECT_TYPE(SubtitleClip) { type.Field("subtitleText", &SubtitleClip::subtitleText); }
//   REGISTER_TIMELINE_TRACK(SubtitleTrack, SubtitleClip, Text);  // binds a Text
//
// Our own player: no library does this.
//
// The asset format (every fault names the file and the place; exit status 2):
//
//   {"duration": 12.5,
//    "tracks": [
//      {"name": "Crate", "type": "activation", "postPlayback": "revert",
//       "clips": [{"start": 0, "duration": 4}]},
//      {"name": "Camera", "type": "transform", "interpolation": "smooth",
//       "position": [[0, [0, 2, -5]], [4, [0, 3, 0]]],
//       "rotation": [[0, [10, 0, 0]], [4, [20, 90, 0]]]},
//      {"name": "Pilot", "type": "animation",
//       "clips": [{"start": 1, "duration": 2, "state": "Wave"}],
//       "position": [[0, [0, 0, 0]], [3, [0, 0, 4]]]},
//      {"name": "Radio", "type": "audio",
//       "clips": [{"start": 2, "duration": 3, "easeIn": 0.5, "sound": "radio_chatter"}]},
//      {"name": "Signals", "type": "signal",
//       "markers": [{"time": 2.5, "component": "SignalsTimelines", "op": "BlastStart"}]},
//      {"name": "Subtitles", "type": "SubtitleTrack",
//       "clips": [{"start": 0, "duration": 3, "easeIn": 0.5, "easeOut": 0.5,
//                  "fields": {"subtitleText": "Gate ahead."}}]}]}
//
// - "duration": seconds, above 0. Track names are unique in the file.
// - Clips: "start" and "duration" (seconds), optional "easeIn" and "easeOut"
//   (0 when left out); all finite, start and eases 0 or more, duration above
//   0, easeIn + easeOut <= duration. A clip is current while
//   start <= t < start + duration; its weight is 0 outside, rises linearly
//   from 0 to 1 over easeIn, falls linearly to 0 over easeOut, 1 between
//   (the smaller of the two ramps where they meet). Clips of a track may
//   overlap; each keeps its own weight.
// - activation: the bound object is active while any clip is current, else
//   inactive. "postPlayback", applied when the director stops: "revert" (the
//   default: the state it had when play began), "active", "inactive",
//   "leaveAsIs".
// - transform: "position" and/or "rotation" (Euler degrees, our axes) keys as
//   [seconds, [x, y, z]], times strictly increasing, on the bound object's
//   local transform; a channel left out is not touched. "interpolation":
//   "linear" (the default) or "smooth" (cubic Hermite through the keys with
//   Catmull-Rom tangents, end keys' tangents one-sided). Rotations interpolate
//   their Euler angles per axis, so 0 to 720 turns twice. The first key holds
//   before it, the last after it.
// - animation: bound to an Animator. Clips with "state" (and "layer", 0 when
//   left out) play that state from its start when they become current. Keys
//   as on a transform track move the animator's object only while the
//   animator has no controller (a character the timeline drives alone).
//   States are checked against the bound animator's controller when the
//   scene loads.
// - audio: bound to an AudioSource. Each clip's "sound" (a name in
//   content/sounds.json) plays from its start when the clip becomes current
//   by playing and stops when it ends, at the source's volume times the
//   clip's weight. A jump starts no sound; it stops one whose clip it leaves.
// - signal: "markers" of {"time", "component" (optional; the object itself
//   when left out), "op", "arg" (when the operation takes one)}, called on
//   the bound object like an event list's entry; type, operation and
//   argument are checked when the asset loads, the component on the bound
//   object when the scene loads. Markers at the same time fire in file order.
// - a registered type name (REGISTER_TIMELINE_TRACK): "clips" as above, each
//   with optional "fields" for the clip type's reflected fields; the track's
//   own reflected fields in an optional "fields" of the track. References to
//   scene objects are refused (an asset belongs to no scene).
// Unknown keys are refused everywhere.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"

class GameObject;

namespace engine {
struct TimelineData;
struct PlayableNode;
struct PlayableGraphState;
struct DirectorState;
}  // namespace engine

// An engine-owned timeline, alive for the whole run. Fields of type
// `TimelineAsset*` name one in content by its file name ("intro" for
// content/timelines/intro.json).
class TimelineAsset {
 public:
  explicit TimelineAsset(const engine::TimelineData& data) : data_(&data) {}
  const std::string& name() const;
  // Seconds.
  double duration() const;
  // The track names, in file order.
  std::vector<std::string> trackNames() const;
  const engine::TimelineData& data() const { return *data_; }

 private:
  const engine::TimelineData* data_;
};

template <>
struct FieldTypeOf<TimelineAsset*> {
  static const engine::FieldType& Get() { return engine::AssetFieldType<TimelineAsset>("TimelineAsset"); }
};

// What a behaviour's frame is about.
struct FrameInfo {
  // Seconds the director advanced since its last evaluation (0 for a jump or
  // the evaluation that starts a play).
  float deltaTime = 0.0f;
  // The playable's own weight: a clip's blend weight; 1 for a mixer.
  float weight = 1.0f;
  // True when this evaluation comes from a jump (setTime), not from playing.
  bool jumped = false;
};

class Playable;

// The code of a playable. A clip's behaviour is told when its clip becomes
// current (play) and stops being current (pause) and gets ProcessFrame each
// evaluation while current; a mixer's behaviour is told when the director
// plays and pauses or stops and gets ProcessFrame every evaluation, after its
// inputs'. `playerData` is the track's bound object (the component the track
// type binds, or the scene object), or null when nothing is bound.
class PlayableBehaviour : public Object {
 public:
  virtual void OnBehaviourPlay(const Playable&, const FrameInfo&) {}
  virtual void OnBehaviourPause(const Playable&, const FrameInfo&) {}
  virtual void ProcessFrame(const Playable&, const FrameInfo&, Object* /*playerData*/) {}
};

// A node of a director's graph for one play: a behaviour and its inputs.
// Valid until that play ends (stop, end, replacement); an empty one reads as
// no inputs and no behaviour.
class Playable {
 public:
  Playable() = default;
  explicit Playable(engine::PlayableNode* node) : node_(node) {}

  bool IsValid() const { return node_ != nullptr; }
  int GetInputCount() const;
  // The blend weight of input `index` this evaluation (0 for an index out of range).
  float GetInputWeight(int index) const;
  Playable GetInput(int index) const;
  PlayableBehaviour* GetBehaviour() const;
  // A clip's playable: seconds into its clip, and the clip's length.
  double GetTime() const;
  double GetDuration() const;

  engine::PlayableNode* node() const { return node_; }

 private:
  engine::PlayableNode* node_ = nullptr;
};

// The playables of one play of a director; it owns them and their behaviours.
class PlayableGraph {
 public:
  explicit PlayableGraph(engine::PlayableGraphState& state) : state_(&state) {}
  // A playable with `inputCount` inputs (connected by the director) running `behaviour`.
  Playable CreatePlayable(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount = 0);
  engine::PlayableGraphState& engineState() const { return *state_; }

 private:
  engine::PlayableGraphState* state_;
};

// A playable whose behaviour is a B, created with it.
//   auto p = ScriptPlayable<SubtitleBehaviour>::Create(graph);
//   p.GetBehaviour()->subtitleText = subtitleText;
template <class B>
class ScriptPlayable : public Playable {
 public:
  static_assert(std::is_base_of_v<PlayableBehaviour, B>, "behaviours derive from PlayableBehaviour");
  ScriptPlayable() = default;
  // Any playable seen as one of B (GetBehaviour() reads null when it is not).
  explicit ScriptPlayable(const Playable& playable) : Playable(playable) {}

  static ScriptPlayable Create(PlayableGraph& graph, int inputCount = 0) {
    return ScriptPlayable(graph.CreatePlayable(std::make_unique<B>(), inputCount));
  }
  B* GetBehaviour() const { return dynamic_cast<B*>(Playable::GetBehaviour()); }
};

// The asset of a clip of a registered track type: one per clip in the file,
// its reflected fields filled from the clip's "fields". It makes the clip's
// playable for each play; `owner` is the director's object.
class PlayableAsset : public Object {
 public:
  virtual Playable CreatePlayable(PlayableGraph& graph, GameObject& owner) = 0;
};

// The asset of a track of a registered type, one per track in the file. The
// mixer it makes gets one input per clip, in file order; the default mixer
// does nothing.
class TrackAsset : public Object {
 public:
  virtual Playable CreateTrackMixer(PlayableGraph& graph, GameObject& owner, int inputCount);
};

namespace engine {
struct TrackTypeRegistration {
  std::string name;
  std::function<std::unique_ptr<TrackAsset>()> make_track;
  std::function<std::unique_ptr<PlayableAsset>()> make_clip;
  std::type_index track_type;
  std::type_index clip_type;
  // The component the track binds (GameObject: the object itself).
  std::type_index binding_type;
  // Finds the bound component on an object (null when it has none).
  std::function<Object*(GameObject&)> find_binding;
};
bool RegisterTrackType(TrackTypeRegistration registration);

template <class Bound>
Object* FindBinding(GameObject& object) {
  if constexpr (std::is_same_v<Bound, GameObject>) return &object;
  else return object.GetComponent<Bound>();
}

template <class Track, class Clip, class Bound>
bool RegisterTrackType(std::string_view name) {
  static_assert(std::is_base_of_v<TrackAsset, Track>, "tracks derive from TrackAsset");
  static_assert(std::is_base_of_v<PlayableAsset, Clip>, "clips derive from PlayableAsset");
  static_assert(std::is_same_v<Bound, GameObject> || std::is_base_of_v<Component, Bound>,
                "a track binds a scene object or a component");
  return RegisterTrackType(TrackTypeRegistration{
      std::string(name), [] { return std::unique_ptr<TrackAsset>(std::make_unique<Track>()); },
      [] { return std::unique_ptr<PlayableAsset>(std::make_unique<Clip>()); }, typeid(Track), typeid(Clip),
      typeid(Bound), &FindBinding<Bound>});
}
}  // namespace engine

// Registers track type `Track` (named as written, for "type" in assets) with
// clips of type `Clip`, bound to a `Bound` component (or GameObject), from a
// static initialiser of its .cpp. The clip's and track's fields come from
// their own REFLECT_TYPE, when they have any.
#define REGISTER_TIMELINE_TRACK(Track, Clip, Bound)                                       \
  [[maybe_unused]] static const bool SALVO_CONCAT(timeline_track_registered_, __LINE__) = \
      ::engine::RegisterTrackType<Track, Clip, Bound>(#Track)

// One track's bound object in a director: per (timeline, track), since one
// director may play several timelines; a binding without "timeline" is for
// the director's `playableAsset`. In content:
//   "bindings": [{"timeline": "intro", "track": "Camera", "object": "Cutscene/Camera"}]
// Checked when the scene loads: the track is in the timeline, no (timeline,
// track) is bound twice, the object carries what the track's type binds
// (animation: an Animator, whose controller has the clips' states; audio: an
// AudioSource; signal: each marker's component; a registered type: its
// `Bound`).
struct TimelineBinding {
  TimelineAsset* timeline = nullptr;
  std::string track;
  Handle<GameObject> object;
};
REFLECTED_RECORD(TimelineBinding);

// What a director does when its time passes the end; only None (evaluate the
// end, then stop) is built.
enum class DirectorWrapMode { None };
REFLECTED_ENUM(DirectorWrapMode);

enum class PlayState { Stopped, Paused, Playing };
REFLECTED_ENUM(PlayState);

// Plays one timeline at a time on the scene objects its bindings name. A
// track with no binding does nothing.
//
// - Play() starts `playableAsset` from 0 and evaluates time 0 at once; the
//   first advance is in the next frame's timeline stage. While playing it does
//   nothing; while paused it resumes. Play(asset) with another asset stops
//   the current play first (its post-playback states applied, its stopped
//   event raised), then plays `asset` and makes it `playableAsset`.
// - Reaching the duration evaluates the duration itself, then stops.
// - Stop(): post-playback states applied, time back to 0, the stopped
//   listeners called, then `stopped`. Disabling the director (or deactivating
//   its object) stops it too. Stopping a stopped director does nothing.
// - setTime jumps while playing or paused and evaluates there at once
//   (clamped to [0, duration]); on a stopped director it is ignored.
class PlayableDirector : public Component {
 public:
  TimelineAsset* playableAsset = nullptr;
  // Plays `playableAsset` in the director's start hook.
  bool playOnAwake = false;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  std::vector<TimelineBinding> bindings;
  // Raised after the C++ listeners, each time a play ends.
  EventList stopped;

  PlayableDirector();
  ~PlayableDirector() override;

  void Play();
  void Play(TimelineAsset* asset);
  void Pause();
  void Resume();
  void Stop();

  // Seconds into the current play; 0 when stopped.
  double time() const;
  void setTime(double seconds);
  // The duration of `playableAsset` (0 without one).
  double duration() const;
  PlayState state() const;

  // Binds a track of `timeline` at run time (replacing content's binding;
  // null unbinds). A play reads its bindings when it starts.
  void SetBinding(TimelineAsset* timeline, std::string_view track, GameObject* object);
  // The object bound to `track` of `timeline`, or null.
  GameObject* GetBinding(const TimelineAsset* timeline, std::string_view track) const;

  using StoppedListener = std::function<void(PlayableDirector&)>;
  // Called when a play ends; keep the id to remove it (a listener that dies
  // before the director must).
  int AddStoppedListener(StoppedListener listener);
  void RemoveStoppedListener(int id);

  // The engine's side of this director, of a type only the engine defines.
  engine::DirectorState& engineState() const { return *engine_state_; }

 protected:
  void OnStart() override;
  void OnDisabled() override;

 private:
  std::unique_ptr<engine::DirectorState> engine_state_;
};
