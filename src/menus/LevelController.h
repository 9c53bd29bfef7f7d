#pragma once
// In the gameplay scene: builds the chosen mode's environment and switches on
// the chosen level's object.
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/template.h"

struct Modes_Levels {
  std::vector<const Template*> Env;
  std::vector<Handle<GameObject>> Modes;
};
REFLECTED_RECORD(Modes_Levels);

class LevelController : public Component {
 public:
  Modes_Levels modes_levels;

 protected:
  void OnCreated() override;
  void OnStart() override;
};
