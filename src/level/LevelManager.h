#pragma once
// One per level object: the level's briefing and how many kills win it.
#include <string>

#include "platform/component.h"
#include "platform/event_list.h"

class LevelManager : public Component {
 public:
  static inline Handle<LevelManager> instance;

  EventList GameState;
  std::string LevelDescription;
  int TotalKills = 0;

  // Hides the HUD, opens the briefing and types it.
  void StartIngGame();
  // True: the single fire button of a level played standing still.
  void InPlace_UI(bool b);

 protected:
  void OnCreated() override;
  void OnStart() override;
};
