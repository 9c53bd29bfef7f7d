/*
 * Keeps one registered hub, plays entries of its cutscene list on the director and switches the
 * scene objects that go with them. Other components reach it through Instance(), which returns the
 * handle set in OnCreated or searches for an active hub. A play request becomes a list index that
 * is checked and clamped before it reaches the director; skipping moves the same director's time
 * forward instead of stopping it.
 */
#include "level/TimelineManager.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "level/SetActive.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflect.h"

TimelineManager* TimelineManager::Instance() {
  // Covers calls that come before a hub's OnCreated has run.
  if (!_Instance) _Instance = FindActiveComponent<TimelineManager>();
  return _Instance.get();
}

void TimelineManager::OnCreated() {
  // The first hub to register stays; a later one doesn't replace it while the handle is set.
  if (!_Instance) _Instance = this;
}

void TimelineManager::PlayFromTimelines(Cutscene c) { PlayFromTimelines(static_cast<int>(c)); }

void TimelineManager::PlayFromTimelines(int index) {
  // The empty check must come before the clamp below, where size() - 1 would wrap round to a huge
  // value.
  if (index < 0 || Custscens.empty()) {
    Log::Warning("TimelineManager: no cutscene " + Format::Str(index) + " among " +
                 Format::Str(static_cast<int>(Custscens.size())));
    return;
  }
  // With three timelines, index 7 becomes min(7, 2) = 2.
  const std::size_t k = std::min(static_cast<std::size_t>(index), Custscens.size() - 1);
  if (PlayableDirector* director = playableDirector.get()) director->Play(Custscens[k]);
}

void TimelineManager::SkipCutscene() {
  if (PlayableDirector* director = playableDirector.get()) director->setTime(director->duration() - 0.1);
  SetActive(CinematicBars, false);
  SetActive(SkipButton, false);
}

void TimelineManager::SkipButtonHadler(bool skiable) { SetActive(SkipButton, skiable); }

void TimelineManager::SetAllTimeLineAssets() {
  GameObject* assets = AllCutscenesAssets.get();
  if (!assets) return;
  Transform& parent = assets->transform();
  // Only the direct children are switched off; the parent object keeps its own state.
  for (int i = 0; i < parent.childCount(); ++i) parent.GetChild(i)->gameObject().SetActive(false);
}

REFLECT_TYPE(TimelineManager) {
  using T = TimelineManager;
  // The cast on PlayFromTimelines below picks the int overload, as the bare name would be
  // ambiguous.
  type.StaticField("_Instance", &T::_Instance)
      .Field("InitFromGameManager", &T::InitFromGameManager)
      .Field("playableDirector", &T::playableDirector)
      .Field("Custscens", &T::Custscens)
      .Field("CurrentCutscene", &T::CurrentCutscene)
      .Field("AllCutscenesAssets", &T::AllCutscenesAssets)
      .Field("CinematicBars", &T::CinematicBars)
      .Field("SubtitleBar", &T::SubtitleBar)
      .Field("Subtitles", &T::Subtitles)
      .Field("Player", &T::Player)
      .Field("MainCamera", &T::MainCamera)
      .Field("Camera", &T::Camera)
      .Field("GamePlayUI", &T::GamePlayUI)
      .Field("SkipButton", &T::SkipButton)
      .Operation("Init", &T::Init)
      .Operation("isTimeLine", &T::isTimeLine)
      .Operation("PlayFromTimelines", static_cast<void (T::*)(int)>(&T::PlayFromTimelines))
      .Operation("SkipCutscene", &T::SkipCutscene)
      .Operation("SkipButtonHadler", &T::SkipButtonHadler)
      .Operation("SetAllTimeLineAssets", &T::SetAllTimeLineAssets);
}
