#pragma once
// The gameplay scene's cutscene hub: which timeline the director plays, and
// the screen's cutscene furniture (camera, letterbox bars, subtitle bar and
// label, skip button) beside the HUD root it hides.
#include <vector>

#include "level/Cutscene.h"
#include "level/TimelineHandler.h"
#include "platform/component.h"
#include "platform/timeline.h"

class TimelineManager : public Component {
 public:
  static inline Handle<TimelineManager> _Instance;
  // The registered hub; else an active one of the loaded scenes, registered
  // now; else null.
  static TimelineManager* Instance();

  bool InitFromGameManager = true;
  Handle<PlayableDirector> playableDirector;
  // Indexed by Cutscene.
  std::vector<TimelineAsset*> Custscens;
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
  // An index past the list plays its last timeline.
  void PlayFromTimelines(Cutscene c);
  void PlayFromTimelines(int index);
  // Jumps to 0.1 s before the end, so the cutscene still ends as it would
  // have; the bars and the skip button go at once.
  void SkipCutscene();
  void SkipButtonHadler(bool skiable);
  void SetAllTimeLineAssets();

 protected:
  void OnCreated() override;
};
