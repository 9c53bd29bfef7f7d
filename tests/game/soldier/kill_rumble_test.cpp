// A kill rumbles once, as long as the player's vibration option is on.
#include <nlohmann/json.hpp>

#include <vector>

#include "app/GameOptions.h"
#include "engine/base/trace.h"
#include "game/soldier/soldier_world.h"
#include "player/PlayerRumble.h"

namespace soldiertest {
namespace {

class KillRumble : public SoldierWorld, public ::testing::WithParamInterface<bool> {
 protected:
  KillRumble() {
    // The rumble is observed through the trace: each line is parsed as JSON, and the "ms" of a
    // "vibrate" event is kept while other events are dropped.
    engine::trace::Enable(
        [this](std::string_view line) {
          const auto event = nlohmann::json::parse(line);
          if (event["ev"] == "vibrate") rumbles.push_back(event["ms"]);
        },
        {});
  }
  // The trace callback holds this, so it must be switched off here, before rumbles is destroyed
  // with the other members.
  ~KillRumble() override { engine::trace::Disable(); }
  std::vector<int> rumbles;
};

TEST_P(KillRumble, OnceForTheHitThatKillsAndNotForTheOthers) {
  const bool on = GetParam();
  GameOptions::Set(GameOptions::kVibration, on ? 1 : 0);
  EnemyScripts& soldier = Soldier();
  soldier.EnemyBulletHit(25.0f);
  EXPECT_TRUE(rumbles.empty()) << "a hit that does not kill";
  soldier.EnemyBulletHit(100.0f);
  // A dead soldier must not rumble again. The comparison below is with a whole list, so a second
  // entry fails it just as a missing one does.
  soldier.EnemyBulletHit(25.0f);  // the dead soldier is hit again
  EXPECT_EQ(rumbles, on ? std::vector<int>{PlayerRumble::kKillMilliseconds} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Option, KillRumble, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& c) { return c.param ? "On" : "Off"; });

}  // namespace
}  // namespace soldiertest
