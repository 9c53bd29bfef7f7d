#include "level/TimelineManager.h"

#include "platform/game_object.h"
#include "platform/reflect.h"

namespace {
void SetActive(const Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

TimelineManager* TimelineManager::Instance() {
  if (!_Instance) _Instance = FindActiveComponent<TimelineManager>();
  return _Instance.get();
}

void TimelineManager::OnCreated() {
  if (!_Instance) _Instance = this;
}

void TimelineManager::SkipButtonHadler(bool skiable) { SetActive(SkipButton, skiable); }

void TimelineManager::SetAllTimeLineAssets() {
  GameObject* assets = AllCutscenesAssets.get();
  if (!assets) return;
  Transform& parent = assets->transform();
  for (int i = 0; i < parent.childCount(); ++i) parent.GetChild(i)->gameObject().SetActive(false);
}

REFLECT_TYPE(TimelineManager) {
  using T = TimelineManager;
  type.StaticField("_Instance", &T::_Instance)
      .Field("InitFromGameManager", &T::InitFromGameManager)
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
      .Operation("SkipButtonHadler", &T::SkipButtonHadler)
      .Operation("SetAllTimeLineAssets", &T::SetAllTimeLineAssets);
}
