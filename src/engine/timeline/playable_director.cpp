/*
 * Runs a director's play from start to end. StartPlay makes a player per track and evaluates them
 * at once; AdvanceDirector then moves the time on and evaluates again until the duration is
 * reached, and EndPlay finishes the players and tells the listeners. All of this shares one
 * DirectorState. Players and listeners can call back into the director, so the state is updated
 * before they are called, and the play counter shows whether the play that was being evaluated is
 * still the current one.
 */
#include <algorithm>

#include "engine/base/trace.h"
#include "engine/core/content/field_io.h"
#include "engine/core/hook_guard.h"
#include "engine/timeline/director_state.h"
#include "engine/timeline/timeline_data.h"
#include "engine/timeline/timeline_system.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"

namespace engine {

namespace {

void Trace(const char* event, const PlayableDirector& director, const TimelineAsset& asset, double time) {
  if (!trace::Enabled()) return;
  trace::Emit("timeline", {{"event", event},
                           {"asset", asset.name()},
                           {"object", director.gameObject().path()},
                           {"time", JsonNumberOf(static_cast<float>(time))}});
}

// Evaluates the players in track order and stops as soon as the play counter changes, since
// s.players then belongs to another play or is empty. The loop indexes the member afresh each
// time, as a call may replace the list.
void Evaluate(PlayableDirector& director, const Evaluation& evaluation) {
  DirectorState& s = director.engineState();
  const unsigned play = s.play;
  ++s.evaluating;
  for (std::size_t i = 0; s.play == play && i < s.players.size(); ++i) {
    if (s.players[i]) s.players[i]->Evaluate(evaluation);
  }
  // A player that sets the time evaluates again inside this evaluation. Only the outermost one may
  // free the retired players, whose methods could still be running further up the stack.
  if (--s.evaluating == 0) {
    s.retired_players.clear();
    s.retired_graphs.clear();
  }
}

void StartPlay(PlayableDirector& director, TimelineAsset& asset) {
  DirectorState& s = director.engineState();
  s.state = PlayState::Playing;
  s.playing = &asset;
  s.time = 0.0;
  s.started_frame = Time::frameCount();
  ++s.play;
  TimelineSystem::Get().Add(director);
  Trace("play", director, asset, 0.0);
  PlayableGraph graph(s.graph);
  // Every player made before any evaluates, so each notes the scene as play began.
  for (const TrackData& track : asset.data().tracks) {
    GameObject* bound = director.GetBinding(&asset, track.name);
    s.players.push_back(MakeTrackPlayer(track, bound, graph, director.gameObject()));
  }
  Evaluate(director, Evaluation{});
}

// Ends the play under way, or does nothing when stopped. The state is cleared before any player or
// listener runs, so a Stop made from one of them returns at the first check instead of ending the
// play twice.
void EndPlay(PlayableDirector& director) {
  DirectorState& s = director.engineState();
  if (s.state == PlayState::Stopped) return;
  TimelineAsset& asset = *s.playing;
  const double at = s.time;
  s.state = PlayState::Stopped;
  s.playing = nullptr;
  s.time = 0.0;
  ++s.play;
  TimelineSystem::Get().Remove(director);
  // Moved out of the state so that a play started from a callback fills fresh lists, while this
  // one's players and nodes live on through Finish.
  std::vector<std::unique_ptr<TrackPlayer>> players = std::move(s.players);
  s.players.clear();
  PlayableGraphState graph = std::move(s.graph);
  s.graph = PlayableGraphState{};
  for (const auto& player : players) {
    if (player) player->Finish();
  }
  // A player may be the caller (a signal that stops its director): keep it alive till the evaluation ends.
  if (s.evaluating > 0) {
    std::move(players.begin(), players.end(), std::back_inserter(s.retired_players));
    s.retired_graphs.push_back(std::move(graph));
  }
  Trace("stop", director, asset, at);
  // A copy, so listeners may add or remove listeners while being called; one removed by an earlier
  // listener is still called this time. Ids rise, so they are called in the order they were added.
  const auto listeners = s.listeners;
  for (const auto& [id, listener] : listeners) GuardedCall("timeline stopped", [&] { listener(director); });
  director.stopped.Invoke();
}

}  // namespace

void AdvanceDirector(PlayableDirector& director, float delta_time) {
  DirectorState& s = director.engineState();
  // A play begun in frame 10 first advances in frame 11, so the delta of the frame it began in is
  // not counted.
  if (s.state != PlayState::Playing || s.started_frame >= Time::frameCount()) return;
  const unsigned play = s.play;
  const double previous = s.time;
  const double end = s.playing->duration();
  // The last step is cut to the duration: from 4.9 with a delta of 0.2 in a 5 second timeline, the
  // time becomes 5. Clips ending there are then no longer current, and markers at 5 still fire.
  s.time = std::min(previous + static_cast<double>(delta_time), end);
  Evaluate(director, Evaluation{s.time, previous, delta_time, false});
  // A player may have stopped this play and begun another during the evaluation; the counter keeps
  // that new play from being ended here.
  if (s.play == play && s.time >= end) EndPlay(director);
}

}  // namespace engine

PlayableDirector::PlayableDirector() : engine_state_(std::make_unique<engine::DirectorState>()) {}

// Defined here because deleting the state needs the complete DirectorState.
PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::Play() {
  if (!playableAsset) {
    Log::Warning("PlayableDirector on '" + gameObject().name() + "' has no timeline to play");
    return;
  }
  Play(playableAsset);
}

void PlayableDirector::Play(TimelineAsset* asset) {
  if (!asset) {
    Log::Warning("PlayableDirector on '" + gameObject().name() + "' was asked to play no timeline");
    return;
  }
  engine::DirectorState& s = engineState();
  // Playing the timeline already under way does not restart it: it resumes if paused and otherwise
  // carries on. To begin again, call Stop first.
  if (s.playing == asset) {
    Resume();
    return;
  }
  // The old play ends completely, listeners included, before the new one starts.
  engine::EndPlay(*this);
  playableAsset = asset;
  engine::StartPlay(*this, *asset);
}

void PlayableDirector::Pause() {
  engine::DirectorState& s = engineState();
  if (s.state != PlayState::Playing) return;
  s.state = PlayState::Paused;
  for (const auto& player : s.players) {
    if (player) player->Pause();
  }
}

void PlayableDirector::Resume() {
  engine::DirectorState& s = engineState();
  if (s.state != PlayState::Paused) return;
  s.state = PlayState::Playing;
  for (const auto& player : s.players) {
    if (player) player->Resume();
  }
}

void PlayableDirector::Stop() { engine::EndPlay(*this); }

double PlayableDirector::time() const { return engineState().time; }

void PlayableDirector::setTime(double seconds) {
  engine::DirectorState& s = engineState();
  if (s.state == PlayState::Stopped) {
    Log::Warning("PlayableDirector on '" + gameObject().name() + "': time set while stopped is ignored");
    return;
  }
  const double previous = s.time;
  // Works while paused too. Reaching the duration this way does not end the play; the next advance
  // while playing does.
  s.time = std::clamp(seconds, 0.0, s.playing->duration());
  engine::Evaluate(*this, engine::Evaluation{s.time, previous, 0.0f, true});
}

double PlayableDirector::duration() const { return playableAsset ? playableAsset->duration() : 0.0; }

PlayState PlayableDirector::state() const { return engineState().state; }

void PlayableDirector::SetBinding(TimelineAsset* timeline, std::string_view track, GameObject* object) {
  TimelineAsset* asset = timeline ? timeline : playableAsset;
  // A binding without a timeline counts for whatever playableAsset is now, here and in GetBinding.
  auto same = [&](const TimelineBinding& b) { return (b.timeline ? b.timeline : playableAsset) == asset && b.track == track; };
  std::erase_if(bindings, same);
  // All earlier bindings of the track are gone by now, so a null object just unbinds it. StartPlay
  // looks bindings up once, so a change made during a play takes effect at the next one.
  if (object) bindings.push_back(TimelineBinding{asset, std::string(track), Handle<GameObject>(object)});
}

GameObject* PlayableDirector::GetBinding(const TimelineAsset* timeline, std::string_view track) const {
  for (const TimelineBinding& b : bindings) {
    if ((b.timeline ? b.timeline : playableAsset) == timeline && b.track == track) return b.object.get();
  }
  return nullptr;
}

int PlayableDirector::AddStoppedListener(StoppedListener listener) {
  engine::DirectorState& s = engineState();
  const int id = s.next_listener++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void PlayableDirector::RemoveStoppedListener(int id) { engineState().listeners.erase(id); }

void PlayableDirector::OnStart() {
  if (playOnAwake && playableAsset) Play();
}

// Disabling ends the play rather than pausing it, so the stopped listeners are called.
void PlayableDirector::OnDisabled() { Stop(); }

REFLECT_TYPE(TimelineBinding) {
  type.Field("timeline", &TimelineBinding::timeline)
      .Field("track", &TimelineBinding::track)
      .Field("object", &TimelineBinding::object);
}

REFLECT_ENUM(DirectorWrapMode) { type.Value("None", DirectorWrapMode::None); }

REFLECT_ENUM(PlayState) {
  type.Value("Stopped", PlayState::Stopped).Value("Paused", PlayState::Paused).Value("Playing", PlayState::Playing);
}

REFLECT_TYPE(PlayableDirector) {
  type.Field("playableAsset", &PlayableDirector::playableAsset)
      .Field("playOnAwake", &PlayableDirector::playOnAwake)
      .Field("extrapolationMode", &PlayableDirector::extrapolationMode)
      .Field("bindings", &PlayableDirector::bindings)
      .Field("stopped", &PlayableDirector::stopped)
      .Operation("Play", static_cast<void (PlayableDirector::*)()>(&PlayableDirector::Play))
      .Operation("PlayTimeline", static_cast<void (PlayableDirector::*)(TimelineAsset*)>(&PlayableDirector::Play))
      .Operation("Pause", &PlayableDirector::Pause)
      .Operation("Resume", &PlayableDirector::Resume)
      .Operation("Stop", &PlayableDirector::Stop);
}
