#pragma once
// The gameplay scene started headless for a stored mode and level, as the
// level selection screen leaves them. A level that opens with a cutscene has
// it skipped (and played out) unless the opening is asked for: most tests are
// about what follows it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "level/TimelineManager.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/store.h"
#include "platform/timeline.h"
#include "support/game_session.h"

namespace world_testing {

inline constexpr int kModes = 2;
inline constexpr int kLevelsPerMode = 5;
inline constexpr const char* kModeObjects[kModes] = {"Mode0_Dust", "Mode1_Frost"};
inline constexpr const char* kEnvironments[kModes] = {"Dust", "Frost"};

// What the content puts in each level, in level order; both modes share it.
struct LevelContents {
  int soldiers;  // also the level's kill total
  int tanks;
  int barrels;
  bool in_place;
};
inline constexpr LevelContents kLevels[kLevelsPerMode] = {
    {4, 0, 2, false}, {8, 0, 3, true}, {8, 1, 4, false}, {10, 1, 4, false}, {14, 2, 6, false}};

enum class Opening { Skipped, Played };

class GameplaySession {
 public:
  // A first run: nothing stored yet.
  GameplaySession() : GameplaySession(std::function<void()>{}, Opening::Skipped) {}
  GameplaySession(int mode, int level, Opening opening = Opening::Skipped)
      : GameplaySession(
            [mode, level] {
              Prefs::SetInt("ModeNumber", mode);
              Prefs::SetInt("LevelSelection" + Format::Str(mode), level);
            },
            opening) {}

  testing_support::GameSession& game() { return game_; }

  // The level objects of a mode, in level order.
  static std::vector<GameObject*> Levels(int mode) {
    std::vector<GameObject*> levels;
    if (GameObject* holder = GameObject::Find(kModeObjects[mode])) {
      for (int i = 0; i < holder->transform().childCount(); ++i)
        levels.push_back(&holder->transform().GetChild(i)->gameObject());
    }
    return levels;
  }

 private:
  GameplaySession(std::function<void()> store, Opening opening)
      : game_([](engine::RunOptions& o) { o.scene = "GamePlay"; }, std::move(store)) {
    game_.RunFrames(2);
    if (opening == Opening::Skipped) SkipCutscene();
  }

  // As the skip button does, then the last tenth of a second plays out.
  void SkipCutscene() {
    TimelineManager* hub = TimelineManager::Instance();
    PlayableDirector* director = hub ? hub->playableDirector.get() : nullptr;
    if (!director || director->state() != PlayState::Playing) return;
    hub->SkipCutscene();
    game_.RunUntil([director] { return director->state() == PlayState::Stopped; }, 1.0);
  }

  testing_support::GameSession game_;
};

}  // namespace world_testing
