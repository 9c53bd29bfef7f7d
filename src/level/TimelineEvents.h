#pragma once
// On the object that is active exactly while a cutscene runs: switches the
// screen into cutscene mode when enabled and back when disabled.
#include "platform/component.h"
#include "platform/event_list.h"

class TimelineEvents : public Component {
 public:
  bool SkipAble = false;
  EventList OnTimelineStart;
  EventList OnTimelineEnd;

 protected:
  // Cutscene camera, bars and subtitles on, HUD off; then the start events.
  void OnEnabled() override;
  // Subtitles off, HUD on, the end events; then bars and camera off, so the
  // end events still run behind the bars.
  void OnDisabled() override;
};
