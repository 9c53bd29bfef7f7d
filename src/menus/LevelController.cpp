/*
 * Prepares the chosen level in two steps: creation instantiates the environment of the current
 * mode, and start leaves one child active under that mode's level root. The mode comes from
 * DataManager and the level from Prefs, under a key built from the mode.
 */
#include "menus/LevelController.h"

#include "app/DataManager.h"
#include "app/ProgressKeys.h"
#include "platform/game_object.h"
#include "platform/store.h"

namespace {
// Mode 1's environment sits away from mode 0's so both fit one scene.
const Vector3 kSecondModePlace{-287.0f, 0.0f, 0.0f};

// Falls back to mode 0 when no DataManager exists.
int CurrentMode() { return DataManager::instance ? DataManager::instance->ModeNumber : 0; }
}  // namespace

void LevelController::OnCreated() {
  const int mode = CurrentMode();
  const std::vector<const Template*>& env = modes_levels.Env;
  if (mode == 0 && env.size() > 0 && env[0]) Instantiate(*env[0]);
  if (mode == 1 && env.size() > 1 && env[1])
    Instantiate(*env[1], kSecondModePlace, Quaternion::identity());
}

void LevelController::OnStart() {
  const int mode = CurrentMode();
  if (mode < 0 || mode >= static_cast<int>(modes_levels.Modes.size())) return;
  GameObject* levels = modes_levels.Modes[static_cast<std::size_t>(mode)].get();
  if (!levels) return;
  const int current = Prefs::GetInt(ProgressKeys::LevelSelection(mode), 0);
  const Transform& parent = levels->transform();
  // A saved 2 among five children leaves child 2 active; an index past the end switches all of
  // them off.
  for (int i = 0; i < parent.childCount(); ++i) parent.GetChild(i)->gameObject().SetActive(i == current);
}

REFLECT_TYPE(Modes_Levels) {
  type.Field("Env", &Modes_Levels::Env).Field("Modes", &Modes_Levels::Modes);
}

REFLECT_TYPE(LevelController) { type.Field("modes_levels", &LevelController::modes_levels); }
