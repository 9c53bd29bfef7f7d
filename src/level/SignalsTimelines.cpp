/*
 * Switches whole lists of scene objects on or off for a cutscene. BlastStart swaps the barrels for
 * their blown pieces and BlastEnd takes the pieces away; entries whose object is gone are skipped.
 */
#include "level/SignalsTimelines.h"

#include "level/SetActive.h"
#include "platform/game_object.h"
#include "platform/reflect.h"

namespace {
void SetAllActive(const std::vector<Handle<GameObject>>& objects, bool active) {
  for (const Handle<GameObject>& object : objects) SetActive(object, active);
}
}  // namespace

void SignalsTimelines::BlastStart() {
  SetAllActive(Barrels, false);
  SetAllActive(BarrelsActivation, true);
}

// The whole barrels are not switched back on, so after the blast neither list shows.
void SignalsTimelines::BlastEnd() { SetAllActive(BarrelsActivation, false); }

void SignalsTimelines::ParachuteEnbling() { SetAllActive(Parachute_Obj, true); }

REFLECT_TYPE(SignalsTimelines) {
  using S = SignalsTimelines;
  type.Field("Barrels", &S::Barrels)
      .Field("BarrelsActivation", &S::BarrelsActivation)
      .Field("blast_deactivate", &S::blast_deactivate)
      .Field("Parachute_Obj", &S::Parachute_Obj)
      .Operation("BlastStart", &S::BlastStart)
      .Operation("BlastEnd", &S::BlastEnd)
      .Operation("ParachuteEnbling", &S::ParachuteEnbling);
}
