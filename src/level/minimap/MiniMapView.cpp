/*
 * Runs the minimap once per late frame. It first follows the current level and rereads the options
 * if their revision moved; then, while the map is shown, it bakes the picture if needed, updates
 * what the player knows of the enemies, and turns the pictures and places the markers from one
 * shared MapPlacement. Markers are matched to enemies by index, so enemy_markers_ has to be
 * rebuilt whenever knowledge_ is. Shots arrive separately through the listener and feed the same
 * knowledge_.
 */
#include "level/minimap/MiniMapView.h"

#include <algorithm>
#include <cmath>

#include "app/GameOptions.h"
#include "app/Palette.h"
#include "level/LevelManager.h"
#include "level/minimap/MapFootprints.h"
#include "level/minimap/MapPainter.h"
#include "level/minimap/MapPlacement.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace {

constexpr const char* kMapPicture = "MiniMap";
constexpr const char* kArrowPicture = "MiniMapArrow";
constexpr int kArrowPixels = 64;
// The "N" rides this far inside the rim.
constexpr float kNorthInset = 24.0f;

void Place(GameObject& marker, Vector2 offset) { marker.GetComponent<UiRect>()->anchoredPosition = offset; }

}  // namespace

void MiniMapView::OnEnabled() { enemy_shots::Listen(*this); }
void MiniMapView::OnDisabled() { enemy_shots::StopListening(*this); }

void MiniMapView::EnemyFired(const GameObject& shooter, Vector3 from) {
  // A shot fired while the map is hidden is dropped, not kept for later.
  if (!Shown()) return;
  if (const Camera* eye = Camera::main()) knowledge_.Heard(shooter, from, eye->transform().position());
}

GameObject* MiniMapView::EnemyMarker(std::size_t i) const {
  return i < enemy_markers_.size() ? enemy_markers_[i].get() : nullptr;
}

// The map counts as hidden while its x scale is zero, even if the object is active, and until
// Follow has set a level.
bool MiniMapView::Shown() const { return transform().localScale().x > 0.0f && level_; }

GameObject& MiniMapView::NewMarker(const char* name, Sprite* sprite, Color color) {
  GameObject& marker = GameObject::Create(name);
  marker.transform().SetParent(markers ? &markers->transform() : &transform(), false);
  UiRect& rect = marker.AddComponent<UiRect>();
  rect.sizeDelta = {markerSize, markerSize};
  Image& image = marker.AddComponent<Image>();
  image.sprite = sprite;
  image.color = color;
  // Starts hidden; PlaceMarkers switches it on once there is something to show.
  marker.SetActive(false);
  return marker;
}

void MiniMapView::Follow(LevelManager& level) {
  level_ = &level;
  // The picture still shows the previous level, so the next shown frame must bake again.
  baked_ = false;
  knowledge_ = EnemyKnowledge({sightRange, hearingRadius});
  knowledge_.Track(level.gameObject());
  // The old markers stand for the old level's enemies. They are destroyed before the list is
  // cleared, while the handles still reach them.
  for (const Handle<GameObject>& marker : enemy_markers_) {
    if (marker) Object::Destroy(*marker);
  }
  if (objective_) Object::Destroy(*objective_);
  enemy_markers_.clear();
  for (const EnemyKnowledge::Enemy& enemy : knowledge_.enemies()) {
    const bool tank = enemy.kind == EnemyKnowledge::Kind::Tank;
    // A tank's square is a plain image: no sprite.
    enemy_markers_.push_back(&NewMarker(tank ? "Tank" : "Soldier", tank ? nullptr : soldierMarker,
                                        Palette::Of(PaletteRole::EnemyMark)));
  }
  // Last, so it is drawn over the enemies round it.
  objective_ = &NewMarker("Objective", objectiveMarker, objectiveColor);
}

void MiniMapView::BakeAround(Vector3 eye) {
  // With the defaults, 768 pixels at 4 per metre make a square 192 m across.
  area_ = MapArea{{eye.x, eye.z}, pixelsPerMetre, mapPixels};
  const std::vector<Footprint> footprints = StaticFootprints(area_);
  PaintMap(Picture::Named(kMapPicture, mapPixels, mapPixels), area_, footprints, {wallColor, coverColor});
  baked_ = true;
}

float MiniMapView::WindowAcross() const {
  // Markers are placed in this object's own units, before its scale.
  const UiRect* window = map ? map->GetComponent<UiRect>() : GetComponent<UiRect>();
  // Dividing undoes the scale: a canvas width of 300 at scale 0.5 is 600 own units. The floor
  // keeps a zero scale from dividing by zero.
  return window ? window->canvasRect().width / std::max(transform().localScale().x, 1e-6f) : 0.0f;
}

void MiniMapView::TurnPictures(const MapPlacement& placement, float half) {
  if (PictureView* view = map.get()) {
    // The name and size match those in BakeAround, which is how the baked picture reaches this
    // view.
    view->picture = &Picture::Named(kMapPicture, mapPixels, mapPixels);
    view->center = area_.ToPixel(placement.player.x, placement.player.z);
    // The span is in picture pixels: 60 m at 4 per metre shows 240 of them.
    view->span = metresAcross * pixelsPerMetre;
    view->angle = placement.MapTurn();
  }
  if (PictureView* view = arrow.get()) {
    // The arrow is painted once, while the view has no picture; later frames only change its
    // angle.
    if (!view->picture) {
      view->picture = &Picture::Named(kArrowPicture, kArrowPixels, kArrowPixels);
      PaintArrow(*view->picture, arrowColor);
      view->center = {kArrowPixels * 0.5f, kArrowPixels * 0.5f};
      view->span = kArrowPixels;
    }
    view->angle = placement.ArrowTurn();
  }
  if (UiRect* n = north.get()) {
    // North is the up direction turned counter-clockwise with the map: at heading 90 the letter
    // sits at (-r, 0), on the left.
    const float turn = placement.MapTurn() * Math::Deg2Rad, r = half - kNorthInset;
    n->anchoredPosition = {-std::sin(turn) * r, std::cos(turn) * r};
  }
}

void MiniMapView::PlaceMarkers(const MapPlacement& placement, float half) {
  // Half a marker is taken off, so a 28-unit marker keeps its centre 14 units inside the rim and
  // is not cut by it.
  const float reach = half - markerSize * 0.5f;
  const std::vector<EnemyKnowledge::Enemy>& enemies = knowledge_.enemies();
  for (std::size_t i = 0; i < enemies.size() && i < enemy_markers_.size(); ++i) {
    GameObject* marker = enemy_markers_[i].get();
    if (!marker) continue;
    const Vector2 offset = placement.Offset(EnemyKnowledge::Position(enemies[i]));
    const bool show = EnemyKnowledge::Shown(enemies[i]) && InsideSquare(offset, reach);
    if (show) Place(*marker, offset);
    if (marker->activeSelf() != show) marker->SetActive(show);
  }
  if (GameObject* marker = objective_.get()) {
    const std::optional<Vector3> objective = knowledge_.Objective();
    // Unlike an enemy, which is hidden beyond reach, the objective is pulled back to the rim and
    // stays visible.
    if (objective) Place(*marker, PinToSquare(placement.Offset(*objective), reach));
    if (marker->activeSelf() != objective.has_value()) marker->SetActive(objective.has_value());
  }
}

void MiniMapView::ReadOptions() {
  options_read_ = GameOptions::Revision();
  north_up_ = GameOptions::Get(GameOptions::kMiniMap) == 1;
  const Color enemy = Palette::Of(PaletteRole::EnemyMark);
  for (const Handle<GameObject>& marker : enemy_markers_) {
    // Recolours the markers that already exist; later ones take the palette's colour in Follow.
    if (Image* image = marker ? marker->GetComponent<Image>() : nullptr) image->color = enemy;
  }
}

void MiniMapView::OnLateFrame() {
  LevelManager* level = LevelManager::instance.get();
  // Following comes first, so that the steps below work on the new level's markers and enemies.
  if (level && level != level_.get()) Follow(*level);
  if (options_read_ != GameOptions::Revision()) ReadOptions();
  const Camera* eye = Camera::main();
  if (!eye || !Shown()) return;
  const Vector3 at = eye->transform().position();
  // Near the edge the window would show past what was baked.
  if (!baked_ || area_.MarginOf(at.x, at.z) < metresAcross * 0.75f) BakeAround(at);
  // Knowledge is brought up to date before PlaceMarkers reads it, so the markers show this frame's
  // state.
  knowledge_.Look(*eye);
  const float across = WindowAcross();
  // The scale follows the window: 300 units over 60 m give 5 units per metre.
  const MapPlacement placement{at, HeadingOf(eye->transform().forward()), north_up_, across / metresAcross};
  TurnPictures(placement, across * 0.5f);
  PlaceMarkers(placement, across * 0.5f);
}

// Only the handles, looks and tuning values are registered; run-time state such as the baked area
// and the marker list stays out.
REFLECT_TYPE(MiniMapView) {
  using M = MiniMapView;
  type.Field("map", &M::map)
      .Field("arrow", &M::arrow)
      .Field("markers", &M::markers)
      .Field("north", &M::north)
      .Field("soldierMarker", &M::soldierMarker)
      .Field("objectiveMarker", &M::objectiveMarker)
      .Field("wallColor", &M::wallColor)
      .Field("coverColor", &M::coverColor)
      .Field("arrowColor", &M::arrowColor)
      .Field("objectiveColor", &M::objectiveColor)
      .Field("metresAcross", &M::metresAcross)
      .Field("pixelsPerMetre", &M::pixelsPerMetre)
      .Field("mapPixels", &M::mapPixels)
      .Field("markerSize", &M::markerSize)
      .Field("sightRange", &M::sightRange)
      .Field("hearingRadius", &M::hearingRadius);
}
