// A track of a type game code registered: the track's mixer and one playable
// per clip, made by their assets when the play begins; each evaluation sets
// the inputs' weights and calls the current clips' behaviours, then the mixer's.
#include <vector>

#include "engine/core/hook_guard.h"
#include "engine/timeline/playable_graph.h"
#include "engine/timeline/track_player.h"

namespace engine {

namespace {

// Holds a reference to the track and raw pointers to graph nodes, so the timeline data and the
// play's graph must both outlive it.
class CustomPlayer final : public TrackPlayer {
 public:
  CustomPlayer(const TrackData& track, Object* bound, PlayableGraph& graph, GameObject& owner)
      : track_(track), bound_(bound), current_(track.clips.size(), false) {
    const int inputs = static_cast<int>(track.clips.size());
    GuardedCall(track.name, [&] { mixer_ = track.asset->CreateTrackMixer(graph, owner, inputs); });
    // Without a valid mixer from the asset, a plain behaviour takes its place, because the code
    // below and Evaluate dereference the mixer's node unchecked.
    if (!mixer_.IsValid()) mixer_ = graph.CreatePlayable(std::make_unique<PlayableBehaviour>(), inputs);
    PlayableNode& mixer = *mixer_.node();
    // The asset chose how many inputs its mixer has, so both lists are brought to one slot per
    // clip; Evaluate indexes them by clip.
    mixer.inputs.resize(track.clips.size(), nullptr);
    mixer.weights.resize(track.clips.size(), 0.0f);
    for (std::size_t i = 0; i < track.clips.size(); ++i) {
      Playable clip;
      GuardedCall(track.name, [&] { clip = track.clips[i].asset->CreatePlayable(graph, owner); });
      // A clip whose asset gave no playable leaves a null input: it still gets a weight, but Tell
      // and Process pass over it.
      if (clip.IsValid()) clip.node()->duration = track.clips[i].duration;
      mixer.inputs[i] = clip.node();
    }
    Tell(mixer_, &PlayableBehaviour::OnBehaviourPlay, FrameInfo{});
  }

  void Evaluate(const Evaluation& e) override {
    PlayableNode& mixer = *mixer_.node();
    for (std::size_t i = 0; i < track_.clips.size(); ++i) {
      const TimelineClip& clip = track_.clips[i];
      const bool current = clip.IsCurrent(e.time);
      const FrameInfo info{e.delta, clip.Weight(e.time), e.jumped};
      mixer.weights[i] = info.weight;
      const Playable input(mixer.inputs[i]);
      // Time within the clip, held to its ends: for a clip starting at 2 and lasting 3, time 1
      // gives 0, time 4 gives 2 and time 9 gives 3.
      if (input.IsValid()) input.node()->time = std::max(0.0, std::min(e.time - clip.start, clip.duration));
      // Notices go out on a change only, so a jump that lands in the same clip sends neither play
      // nor pause.
      if (current && !current_[i]) Tell(input, &PlayableBehaviour::OnBehaviourPlay, info);
      if (!current && current_[i]) Tell(input, &PlayableBehaviour::OnBehaviourPause, info);
      current_[i] = current;
      if (current) Process(input, info);
    }
    // The mixer runs after the loop, when every input has its new weight and time, and it runs
    // even if no clip is current.
    Process(mixer_, FrameInfo{e.delta, 1.0f, e.jumped});
  }

  void Pause() override {
    paused_ = true;
    TellAll(&PlayableBehaviour::OnBehaviourPause);
  }
  void Resume() override {
    paused_ = false;
    TellAll(&PlayableBehaviour::OnBehaviourPlay);
  }
  // A paused play has told its behaviours already.
  void Finish() override {
    if (!paused_) TellAll(&PlayableBehaviour::OnBehaviourPause);
  }

 private:
  using Notice = void (PlayableBehaviour::*)(const Playable&, const FrameInfo&);

  void Tell(const Playable& playable, Notice notice, const FrameInfo& info) const {
    if (PlayableBehaviour* behaviour = playable.GetBehaviour())
      GuardedCall(track_.name, [&] { (behaviour->*notice)(playable, info); });
  }

  // The current clips' behaviours, then the mixer's.
  void TellAll(Notice notice) const {
    // The weights passed on are those the last evaluation stored; no time passes, so the delta is
    // 0.
    for (std::size_t i = 0; i < track_.clips.size(); ++i) {
      const int input = static_cast<int>(i);
      if (current_[i]) Tell(mixer_.GetInput(input), notice, FrameInfo{0.0f, mixer_.GetInputWeight(input), false});
    }
    Tell(mixer_, notice, FrameInfo{});
  }

  void Process(const Playable& playable, const FrameInfo& info) const {
    if (PlayableBehaviour* behaviour = playable.GetBehaviour())
      GuardedCall(track_.name, [&] { behaviour->ProcessFrame(playable, info, bound_.get()); });
  }

  const TrackData& track_;
  Handle<Object> bound_;
  Playable mixer_;
  // Which clips the last evaluation found current. All start false, so a clip covering time 0 is
  // told to play by the first evaluation.
  std::vector<bool> current_;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<TrackPlayer> MakeCustomPlayer(const TrackData& track, Object* bound, PlayableGraph& graph,
                                              GameObject& owner) {
  return std::make_unique<CustomPlayer>(track, bound, graph, owner);
}

}  // namespace engine
