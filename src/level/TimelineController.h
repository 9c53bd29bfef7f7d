#pragma once
// A trigger for cutscenes: asks the scene's hub for one of its list, or plays
// a timeline of its own on a given director.
#include "level/Cutscene.h"
#include "platform/component.h"
#include "platform/timeline.h"

class TimelineController : public Component {
 public:
  ::Cutscene Cutscene = ::Cutscene::Mode1;
  TimelineAsset* OverideThisTimeline = nullptr;
  Handle<PlayableDirector> playableDirector;

  void Play();
  void PlayThisTimeline(PlayableDirector* director);
};
