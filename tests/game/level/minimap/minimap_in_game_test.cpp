// The HUD template's minimap in a running game: a small gameplay scene over
// the real content, the map baked from its walls once the fight shows it.
#include <gtest/gtest.h>

#include <string>

#include "level/Variables.h"
#include "level/minimap/MiniMapView.h"
#include "platform/rendering.h"
#include "platform/ui.h"
#include "support/game_session.h"
#include "support/gameplay_content.h"

namespace minimaptest {
namespace {

// The floor's top lies at y 0. The wall spans x -3 to 3 around z 8, and the crate is 1.2 m wide
// around x -6, z 4; the probes further down rely on these places. The briefing and the HUD come
// from the templates, with the player named as the controller.
const std::string kScene = R"({
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "scale": [40, 1, 40], "components": [{"type": "BoxCollider"}]},
    {"name": "Wall", "position": [0, 1.5, 8], "scale": [6, 3, 0.5], "components": [{"type": "BoxCollider"}]},
    {"name": "Crate", "position": [-6, 0.6, 4], "scale": [1.2, 1.2, 1.2], "components": [{"type": "BoxCollider"}]},
    {"name": "Variables", "components": [{"type": "Variables"}]},
    {"name": "GamePlay", "components": [{"type": "GamePlay"}]},
    {"name": "GameStatus", "components": [{"type": "GameStatus", "_FpsController": "Player"}]},
    {"name": "Level", "components": [{"type": "LevelManager", "LevelDescription": "Go.", "TotalKills": 1,
      "GameState": [{"target": "Level", "component": "LevelManager", "op": "StartIngGame"}]}]},
    {"template": "hud/GameplayHud",
     "overrides": [{"component": "GameController", "set": {"_FpsController": "Player"}}]},
    {"template": "player/Player", "position": [0, 1, 0]}
  ]
})";

class MiniMapInAGame : public ::testing::Test {
 protected:
  // The session reads its content directory from the content member while it is being constructed,
  // so that member must already exist.
  MiniMapInAGame()
      : game([this](engine::RunOptions& o) {
          o.content_dir = content.path();
          o.scene = "GamePlay";
        }) {
    game.RunFrames(1);
  }

  MiniMapView& View() {
    GameObject* map = game.world().FindPath("GameplayHud/GamePlay/MiniMap");
    EXPECT_NE(map, nullptr);
    return *map->GetComponent<MiniMapView>();
  }

  // Goes through the briefing as a player would: the OK button must first become clickable, and
  // the click leads to the timer starting. Each wait gives up after 5 seconds. The extra frame
  // lets the view, now shown, bake its map.
  void StartFight() {
    GameObject* ok = game.world().FindPath("GameplayHud/Briefing/Card/OkButton");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return ok->GetComponent<Button>()->interactable; }, 5.0));
    ok->GetComponent<Button>()->Click();
    ASSERT_TRUE(game.RunUntil([] { return Variables::TimerStart; }, 5.0));
    game.RunFrames(1);
  }

  // Members are built in the order declared, so content has to stay above game.
  testing_support::GameplayContent content{kScene};
  testing_support::GameSession game;
};

// The view's references come from the template here, so a renamed or dropped widget in it shows up
// as an empty one.
TEST_F(MiniMapInAGame, TheTemplateWiresTheMapItsArrowMarkersAndNorthMark) {
  MiniMapView& view = View();
  EXPECT_TRUE(view.map);
  EXPECT_TRUE(view.arrow);
  EXPECT_TRUE(view.markers);
  EXPECT_TRUE(view.north);
  EXPECT_NE(view.soldierMarker, nullptr);
  EXPECT_NE(view.objectiveMarker, nullptr);
}

TEST_F(MiniMapInAGame, ShowsTheScenesWallAndCoverAroundThePlayerOnceTheFightStarts) {
  MiniMapView& view = View();
  EXPECT_EQ(view.map->picture, nullptr) << "nothing baked before the fight shows the map";
  StartFight();
  const PictureView& map = *view.map;
  ASSERT_NE(map.picture, nullptr);
  const Vector3 eye = Camera::main()->transform().position();
  // The map's centre is the pixel under the eye, so a world point is found by its distance from
  // the eye in pixels. This holds whichever way the map is turned, as the picture itself is
  // unturned.
  const auto at = [&](float x, float z) {
    const float ppm = view.pixelsPerMetre;
    const Vector2 p{map.center.x + (x - eye.x) * ppm, map.center.y + (z - eye.z) * ppm};
    return map.picture->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  EXPECT_EQ(at(2, 8), at(-2, 8)) << "one wall";
  EXPECT_GT(at(2, 8).a, 0.5f);
  // The exact colours are left open; only their order in red is fixed.
  EXPECT_GT(at(2, 8).r, at(-6, 4).r) << "the wall lighter than the crate's cover";
  EXPECT_GT(at(-6, 4).a, 0.5f);
  EXPECT_EQ(at(2, 3).a, 0.0f) << "open floor";
  // The wall ends at x 3, so x 4 is a metre past it.
  EXPECT_EQ(at(4, 8).a, 0.0f) << "past the wall's end";
}

}  // namespace
}  // namespace minimaptest
