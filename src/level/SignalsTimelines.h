#pragma once
// Scene changes a cutscene's signals ask for: the barrel stack blowing and the
// squad's parachutes opening.
#include <vector>

#include "platform/component.h"

class SignalsTimelines : public Component {
 public:
  std::vector<Handle<GameObject>> Barrels;
  std::vector<Handle<GameObject>> BarrelsActivation;
  std::vector<Handle<GameObject>> blast_deactivate;
  std::vector<Handle<GameObject>> Parachute_Obj;

  // The whole barrels go, their blown pieces come.
  void BlastStart();
  void BlastEnd();
  void ParachuteEnbling();
};
