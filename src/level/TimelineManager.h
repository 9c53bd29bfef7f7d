#pragma once
// The gameplay scene's cutscene hub: which timeline the director plays, and
// the screen's cutscene furniture (camera, letterbox bars, subtitle bar and
// label, skip button) beside the HUD root it hides.
#include <vector>

#include "level/Cutscene.h"
#include "level/TimelineHandler.h"
#include "platform/component.h"

class TimelineManager : public Component {
 public:
  static inline Handle<TimelineManager> _Instance;
  // The registered hub; else an active one of the loaded scenes, registered
  // now; else null.
  static TimelineManager* Instance();

  bool InitFromGameManager = true;
  Cutscene CurrentCutscene = Cutscene::Mode1;
  Handle<GameObject> AllCutscenesAssets;
  Handle<GameObject> CinematicBars;
  Handle<GameObject> SubtitleBar;
  Handle<GameObject> Subtitles;
  Handle<TimelineHandler> Player;
  Handle<GameObject> MainCamera;
  Handle<GameObject> Camera;
  Handle<GameObject> GamePlayUI;
  Handle<GameObject> SkipButton;

  void Init() {}
  void isTimeLine(bool) {}
  void SkipButtonHadler(bool skiable);
  void SetAllTimeLineAssets();

 protected:
  void OnCreated() override;
};
