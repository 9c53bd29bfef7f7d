// The minimap on the HUD: its markers sit on the baked picture where their
// enemies stand, whichever way the map turns, and show only what the player
// knows of; the objective rides the rim when off the map.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameOptions.h"
#include "app/Palette.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/picture_mesh.h"
#include "game/level/minimap/minimap_world.h"
#include "level/minimap/EnemyShots.h"
#include "level/minimap/MiniMapView.h"
#include "platform/ui.h"
#include "support/picture_window.h"

namespace minimaptest {
namespace {

// Builds the minimap's widgets by hand under a canvas and hands them to the view before a frame
// runs, so the tests can reach each part directly.
class MiniMapOnHud : public MiniMapWorld {
 protected:
  MiniMapOnHud() {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>().matchWidthOrHeight = 1;
    // Anchor and pivot are both the top left corner, so the offset {32, -32} leaves a margin of 32
    // units to the right and down.
    GameObject& frame = Widget("MiniMap", canvas, {0, 1}, {0, 1}, {32, -32}, {300, 300});
    frame.GetComponent<UiRect>()->pivot = {0, 1};
    // Stretched anchors with a size of -16 make the map 300 - 16 = 284 units square inside the
    // frame.
    map = &Widget("Map", frame, {0, 0}, {1, 1}, {0, 0}, {-16, -16}).AddComponent<PictureView>();
    GameObject& markers = Widget("Markers", frame, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    arrow = &Widget("You", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}).AddComponent<PictureView>();
    north = Widget("North", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 126}, {60, 40}).GetComponent<UiRect>();
    view = &frame.AddComponent<MiniMapView>();
    view->map = map;
    view->arrow = arrow;
    view->markers = &markers;
    view->north = north;
  }

  static GameObject& Widget(const char* name, GameObject& parent, Vector2 anchor_min, Vector2 anchor_max,
                            Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name);
    // Passing false keeps the child's local values as they are instead of adjusting them to hold
    // its world placement; the rectangle is then set relative to the parent.
    object.transform().SetParent(&parent.transform(), false);
    UiRect& rect = object.AddComponent<UiRect>();
    rect.anchorMin = anchor_min;
    rect.anchorMax = anchor_max;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
  }

  // The picture pixel the map shows under the marker's centre.
  Vector2 PixelUnder(const GameObject& marker) const {
    engine::UiDrawList quad;
    engine::AddPictureView(quad, *map, map->GetComponent<UiRect>()->screenRect());
    return testing_support::SampledAt(quad, *map->picture, marker.GetComponent<UiRect>()->screenRect().center());
  }

  MiniMapView* view;
  PictureView* map;
  PictureView* arrow;
  UiRect* north;
};

TEST_F(MiniMapOnHud, AMarkerSitsOnThePicturePixelOfItsEnemyTurningOrNorthUp) {
  Ground(200);
  const Vector3 feet{6, 0, 14};
  Soldier(feet);
  // The soldier never moves, so all six combinations of mode and heading must find the same
  // picture pixel under its marker. A map and marker turning by different angles would agree at
  // heading 0 only.
  for (const bool north_up : {false, true}) {
    for (const float heading : {0.0f, 20.0f, -35.0f}) {
      SCOPED_TRACE((north_up ? "north-up, heading " : "turning, heading ") + std::to_string(heading));
      GameOptions::Set(GameOptions::kMiniMap, north_up ? 1 : 0);
      Face(heading);
      Frames(1);
      const GameObject* marker = view->EnemyMarker(0);
      ASSERT_TRUE(marker && marker->activeSelf());
      const Vector2 under = PixelUnder(*marker);
      // The view is centred on the eye's pixel; the soldier lies 6 m east and 14 m north of it.
      EXPECT_NEAR(under.x, map->center.x + feet.x * view->pixelsPerMetre, 0.5f);
      // Picture y grows with world z, so north is toward higher rows of pixels.
      EXPECT_NEAR(under.y, map->center.y + feet.z * view->pixelsPerMetre, 0.5f);
      EXPECT_NEAR(arrow->angle, north_up ? -heading : 0.0f, 1e-3f);
    }
  }
}

TEST_F(MiniMapOnHud, TheNorthMarkRidesTheRimAsTheMapTurns) {
  // Facing east swings the north mark a quarter turn round the rim to the left. In north-up mode
  // it returns to the top although the camera still faces east.
  Face(90);
  Frames(1);
  EXPECT_LT(north->anchoredPosition.x, -100.0f) << "facing east, north is to the left";
  EXPECT_NEAR(north->anchoredPosition.y, 0.0f, 1e-3f);
  GameOptions::Set(GameOptions::kMiniMap, 1);
  Frames(1);
  EXPECT_TRUE(view->northUp());
  EXPECT_NEAR(north->anchoredPosition.x, 0.0f, 1e-3f);
  EXPECT_GT(north->anchoredPosition.y, 100.0f);
}

TEST_F(MiniMapOnHud, ShowsAHiddenSoldierOnlyOnceItIsHeardAndNoLongerOnceDead) {
  EnemyScripts& soldier = Soldier({0, 0, 20});
  Box("Wall", {0, 1.5f, 10}, {6, 3, 1});
  Frames(2);
  ASSERT_TRUE(view->EnemyMarker(0));
  EXPECT_FALSE(view->EnemyMarker(0)->activeSelf()) << "behind the wall";
  // The shot is announced without naming the view, which has to pick it up by itself; its effect
  // on the marker is checked after the next frame.
  enemy_shots::Fired(soldier.gameObject(), {0, 1.4f, 20});
  Frames(1);
  EXPECT_TRUE(view->EnemyMarker(0)->activeSelf()) << "heard through it";
  soldier.isdead = true;
  Frames(1);
  EXPECT_FALSE(view->EnemyMarker(0)->activeSelf());
}

TEST_F(MiniMapOnHud, EnemyMarksTakeThePalettesEnemyColourAsItChanges) {
  Soldier({0, 0, 20});
  Tank({5, 0, 30});
  Frames(1);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(view->EnemyMarker(i)->GetComponent<Image>()->color, Palette::Of(PaletteRole::EnemyMark)) << i;
  // The old colour is kept to prove that the option really changes it. Comparing with the current
  // palette alone would also pass if both palettes held the same colour.
  const Color standard = Palette::Of(PaletteRole::EnemyMark);
  GameOptions::Set(GameOptions::kPalette, 1);
  Frames(1);
  for (std::size_t i = 0; i < 2; ++i) {
    const Color now = view->EnemyMarker(i)->GetComponent<Image>()->color;
    EXPECT_EQ(now, Palette::Of(PaletteRole::EnemyMark)) << i;
    EXPECT_NE(now, standard) << i;
  }
}

TEST_F(MiniMapOnHud, LearnsNothingWhileTheHudHidesTheMap) {
  Soldier({0, 0, 20});
  // A zero scale hides the map while its object stays active, so the view must check for this
  // itself. The soldier is already in the tracked list but stays unknown until the map is back.
  view->transform().setLocalScale(Vector3::zero());
  Frames(2);
  EXPECT_FALSE(view->knowledge().enemies()[0].known);
  view->transform().setLocalScale(Vector3::one());
  Frames(1);
  EXPECT_TRUE(view->knowledge().enemies()[0].known);
}

TEST_F(MiniMapOnHud, TheObjectiveIsPinnedToTheRimTowardTheSoldiersLeft) {
  Soldier({0, 0, -300});
  Frames(1);
  const GameObject* objective = view->ObjectiveMarker();
  ASSERT_TRUE(objective && objective->activeSelf()) << "shown, though the soldier is unknown";
  const Vector2 at = objective->GetComponent<UiRect>()->anchoredPosition;
  // Half of the 284 unit map is 142, less half a marker so that the whole mark stays within the
  // edge.
  const float reach = (300 - 16) * 0.5f - view->markerSize * 0.5f;
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);
  EXPECT_NEAR(at.y, -reach, 1e-3f) << "behind the player: the bottom edge";
  EXPECT_FALSE(view->EnemyMarker(0)->activeSelf());
  // Later siblings are drawn over earlier ones.
  EXPECT_GT(objective->transform().GetSiblingIndex(), view->EnemyMarker(0)->transform().GetSiblingIndex())
      << "drawn over the enemy marks";
}

TEST_F(MiniMapOnHud, BakesAgainAroundThePlayerWhenTheWindowWouldReachPastTheBakedSquare) {
  Ground(400);
  Box("FarWall", {130, 1.5f, 0}, {1, 3, 10});
  Frames(1);
  const float middle = view->mapPixels * 0.5f;
  EXPECT_EQ(map->center, (Vector2{middle, middle})) << "baked around the player";
  // Moving 40 m only shifts the centre within the existing picture, by 40 times the pixels per
  // metre. At 125 m the window would leave the baked square, so a new bake puts the player back in
  // the middle.
  camera.transform().setPosition({40, kEye.y, 0});
  Frames(1);
  EXPECT_EQ(map->center, (Vector2{middle + 40 * view->pixelsPerMetre, middle})) << "well inside: the same bake";
  camera.transform().setPosition({125, kEye.y, 0});
  Frames(1);
  EXPECT_EQ(map->center, (Vector2{middle, middle})) << "baked again around the player";
  // The wall at x 130 is 5 m east of the camera at 125, hence 5 metres of pixels right of the
  // middle in the new bake.
  const Vector2 wall{middle + 5 * view->pixelsPerMetre, middle};
  EXPECT_GT(map->picture->GetPixel(static_cast<int>(wall.x), static_cast<int>(wall.y)).a, 0.5f)
      << "the wall first baked beyond the square";
}

}  // namespace
}  // namespace minimaptest
