/*
 * Switches the hub's cutscene objects and the HUD as this component is enabled and disabled, and
 * fires the start and end events. Without a hub the switching is skipped but the events still
 * fire.
 */
#include "level/TimelineEvents.h"

#include "level/SetActive.h"
#include "level/TimelineManager.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

void TimelineEvents::OnEnabled() {
  if (TimelineManager* hub = TimelineManager::Instance()) {
    SetActive(hub->Camera, true);
    SetActive(hub->CinematicBars, true);
    SetActive(hub->SubtitleBar, true);
    SetActive(hub->Subtitles, true);
    SetActive(hub->GamePlayUI, false);
  }
  OnTimelineStart.Invoke();
}

void TimelineEvents::OnDisabled() {
  // Kept as a handle because the end events may destroy the hub; the second get() looks again
  // before the bars and camera are touched.
  const Handle<TimelineManager> hub = TimelineManager::Instance();
  if (TimelineManager* h = hub.get()) {
    SetActive(h->Subtitles, false);
    SetActive(h->SubtitleBar, false);
    SetActive(h->GamePlayUI, true);
  }
  OnTimelineEnd.Invoke();
  if (TimelineManager* h = hub.get()) {
    SetActive(h->CinematicBars, false);
    SetActive(h->Camera, false);
  }
}

REFLECT_TYPE(TimelineEvents) {
  type.Field("SkipAble", &TimelineEvents::SkipAble)
      .Field("OnTimelineStart", &TimelineEvents::OnTimelineStart)
      .Field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
}
