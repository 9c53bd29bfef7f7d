#pragma once
// The HUD's minimap, on the object the UiManager shows and hides as
// MiniMapObj: a top-down picture of the level's walls and cover, baked when
// the fight first shows the map (again for another level, or when the player
// comes near the baked square's edge), seen through the map's window around
// the player, turning with the view or north-up; the player's arrow; a
// marker for each enemy the player knows of (EnemyKnowledge has the rules)
// and one for the objective, pinned to the rim while it lies off the map.
// Markers: soldiers are dots, tanks squares (both in the palette's enemy
// colour), the objective a star.
#include <memory>
#include <vector>

#include "level/minimap/EnemyKnowledge.h"
#include "level/minimap/EnemyShots.h"
#include "level/minimap/MapArea.h"
#include "level/minimap/MapPlacement.h"
#include "platform/component.h"
#include "platform/ui.h"
#include "platform/ui_picture.h"

class LevelManager;

class MiniMapView : public Component, public EnemyShotListener {
 public:
  Handle<PictureView> map;
  Handle<PictureView> arrow;
  Handle<GameObject> markers;
  Handle<UiRect> north;
  Sprite* soldierMarker = nullptr;
  Sprite* objectiveMarker = nullptr;
  Color wallColor{0.85f, 0.87f, 0.90f, 0.95f};
  Color coverColor{0.63f, 0.54f, 0.38f, 0.95f};
  Color arrowColor = Color::white();
  Color objectiveColor = Color::white();
  float metresAcross = 60.0f;
  float pixelsPerMetre = 4.0f;
  int mapPixels = 768;
  float markerSize = 28.0f;
  float sightRange = 60.0f;
  float hearingRadius = 35.0f;

  void EnemyFired(const GameObject& shooter, Vector3 from) override;

  // The MINIMAP option, read again whenever an option changes.
  bool northUp() const { return north_up_; }
  const EnemyKnowledge& knowledge() const { return knowledge_; }
  // The marker shown for enemy i of knowledge().enemies(), and the objective's.
  GameObject* EnemyMarker(std::size_t i) const;
  GameObject* ObjectiveMarker() const { return objective_.get(); }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

 private:
  bool Shown() const;
  // The north-up choice and the palette's enemy colour.
  void ReadOptions();
  void Follow(LevelManager& level);
  void BakeAround(Vector3 eye);
  // The map window's width, in this object's units.
  float WindowAcross() const;
  // `half`: half the window's width.
  void TurnPictures(const MapPlacement& placement, float half);
  void PlaceMarkers(const MapPlacement& placement, float half);
  GameObject& NewMarker(const char* name, Sprite* sprite, Color color);

  EnemyKnowledge knowledge_;
  Handle<LevelManager> level_;
  MapArea area_;
  bool baked_ = false;
  int options_read_ = -1;
  bool north_up_ = false;
  std::vector<Handle<GameObject>> enemy_markers_;
  Handle<GameObject> objective_;
};
