/*
 * Turns the box colliders of the level's fixed scenery into outlines seen from above, each marked
 * as wall or cover. StaticFootprints filters the boxes with IsScenery, measures them, keeps those
 * that reach the map area, finds the floor height among them, and then sorts the rest by height
 * over that floor. The floor has to be known before any box can be judged, hence the separate
 * passes.
 */
#include "level/minimap/MapFootprints.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "enemies/EnemyScripts.h"
#include "enemies/ExplosiveBarrelScript.h"
#include "enemies/tankscript.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace {

constexpr float kManHeight = 1.7f;     // taller than this is a wall
constexpr float kHeadClearance = 2.2f;  // starting higher than this over the floor is overhead
constexpr float kSlabRatio = 0.25f;    // thinner up than this share of its narrower side is a floor
constexpr const char* kPlayerTag = "Player";

struct Solid {
  const BoxCollider* box;
  std::array<Vector3, 8> corners;  // world
  float bottom, top;
  bool slab;
  float area;  // of its bounds seen from above
};

bool IsScenery(const Collider& collider) {
  if (!collider.isActiveAndEnabled() || collider.isTrigger() || collider.attachedRigidbody()) return false;
  // The whole chain of parents is searched, so a collider deep inside a soldier, tank, barrel or
  // player is left out as well.
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    if (object.CompareTag(kPlayerTag) || object.GetComponent<EnemyScripts>() || object.GetComponent<tankscript>() ||
        object.GetComponent<ExplosiveBarrelScript>())
      return false;
  }
  return true;
}

Solid Measure(const BoxCollider& box) {
  const Matrix4x4& to_world = box.transform().localToWorldMatrix();
  const Vector3 half = box.size() * 0.5f;
  Solid solid{&box, {}, 0, 0, false, 0};
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the side on x, y and z: 5 gives +x, -y, +z. Corners 1, 2 and 4
    // therefore differ from corner 0 along a single axis each, which the axes below rely on.
    const Vector3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
    solid.corners[i] = to_world.MultiplyPoint3x4(box.center() + local);
  }
  const Bounds bounds = box.bounds();
  solid.bottom = bounds.min().y;
  solid.top = bounds.max().y;
  solid.area = bounds.size().x * bounds.size().z;
  // The box's own axes, scaled: the thinnest one pointing up makes a floor.
  const Vector3 axes[3] = {solid.corners[1] - solid.corners[0], solid.corners[2] - solid.corners[0],
                           solid.corners[4] - solid.corners[0]};
  int thin = 0;
  for (int i = 1; i < 3; ++i) thin = axes[i].magnitude() < axes[thin].magnitude() ? i : thin;
  float narrower = Physics::kInfinity;
  for (int i = 0; i < 3; ++i) narrower = i == thin ? narrower : std::min(narrower, axes[i].magnitude());
  const float thickness = axes[thin].magnitude();
  // A share of 0.7 lets the thin axis lean about 45 degrees from vertical. A box without thickness
  // fails the first test, which also prevents a division by zero.
  const bool points_up = thickness > 0.0f && std::fabs(axes[thin].y) / thickness > 0.7f;
  // A box 10 by 4 and 0.5 thick passes, as the limit is 0.25 * 4 = 1. A thin upright wall does
  // not, because its thin axis lies flat.
  solid.slab = points_up && thickness <= kSlabRatio * narrower;
  return solid;
}

// The convex hull of the corners seen from above (monotone chain).
std::vector<Vector2> Outline(const std::array<Vector3, 8>& corners) {
  std::vector<Vector2> points;
  for (const Vector3& c : corners) points.push_back({c.x, c.z});
  // The chain needs the points ordered by x and then by y.
  std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Positive for a left turn. The loops below drop a point on zero or less, which removes points
  // on a straight line and the doubled corners of an upright box.
  const auto turn = [](Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  std::vector<Vector2> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // Walks back for the other half of the hull. `lower` stops the popping from eating into the half
  // already built.
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i - 1]) <= 0.0f) --k;
    hull[k++] = points[i - 1];
  }
  // The second pass ends on the starting point again, so the last entry is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

bool Reaches(const Solid& solid, const MapArea& area) {
  const float half = area.HalfMetres();
  for (const Vector3& c : solid.corners) {
    if (std::fabs(c.x - area.centre.x) <= half && std::fabs(c.z - area.centre.y) <= half) return true;
  }
  // A long wall can cross the square with all its corners outside. With a half width of 96, a wall
  // 300 long centred on the map has its ends at 150 but still passes here.
  const Bounds bounds = solid.box->bounds();
  return std::fabs(bounds.center.x - area.centre.x) <= half + bounds.extents.x &&
         std::fabs(bounds.center.z - area.centre.y) <= half + bounds.extents.z;
}

}  // namespace

std::vector<Footprint> StaticFootprints(const MapArea& area) {
  std::vector<Solid> solids;
  for (GameObject* root : engine::AllRootObjects()) {
    for (BoxCollider* box : root->GetComponentsInChildren<BoxCollider>()) {
      if (!IsScenery(*box)) continue;
      Solid solid = Measure(*box);
      if (Reaches(solid, area)) solids.push_back(solid);
    }
  }
  // The floor is the top of the widest slab (the ground); without one, the
  // lowest bottom.
  const Solid* ground = nullptr;
  float floor = Physics::kInfinity;
  for (const Solid& s : solids) {
    // `ground` points into `solids`, so nothing may be added to that vector from here on. Of two
    // slabs equally wide the first is kept.
    if (s.slab && (!ground || s.area > ground->area)) ground = &s;
    floor = std::min(floor, s.bottom);
  }
  if (ground) floor = ground->top;
  std::vector<Footprint> footprints;
  for (const Solid& s : solids) {
    // Leaves out floors, things that start overhead and things wholly below the floor: with the
    // floor at 0, a beam starting at 2.5 is dropped.
    if (s.slab || s.bottom > floor + kHeadClearance || s.top <= floor) continue;
    // Only the part above the floor counts. A block from -1 to 1.2 with the floor at 0 stands 1.2
    // high and is cover, though it measures 2.2 in all.
    const MapShape shape = s.top - std::max(s.bottom, floor) >= kManHeight ? MapShape::Wall : MapShape::Cover;
    footprints.push_back({Outline(s.corners), shape});
  }
  return footprints;
}
