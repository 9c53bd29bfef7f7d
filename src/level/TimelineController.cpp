/*
 * Starts cutscenes by two routes: through the registered hub by cutscene value, or directly on a
 * director handed in by the caller.
 */
#include "level/TimelineController.h"

#include "level/TimelineManager.h"
#include "platform/reflect.h"

void TimelineController::Play() {
  if (TimelineManager* hub = TimelineManager::Instance()) hub->PlayFromTimelines(Cutscene);
}

void TimelineController::PlayThisTimeline(PlayableDirector* director) {
  // Stored even when null, so a null argument clears the previous director and plays nothing.
  playableDirector = director;
  if (director) director->Play(OverideThisTimeline);
}

REFLECT_TYPE(TimelineController) {
  using T = TimelineController;
  type.Field("Cutscene", &T::Cutscene)
      .Field("OverideThisTimeline", &T::OverideThisTimeline)
      .Field("playableDirector", &T::playableDirector)
      .Operation("Play", &T::Play)
      .Operation("PlayThisTimeline", &T::PlayThisTimeline);
}
