#include "bot/cover_finder.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "bot/tagged.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace {

// Rings of places tried around the body, nearest first, each in this many
// directions.
constexpr std::array kRings{1.5f, 2.5f, 3.5f, 5.0f, 7.0f, 9.0f};
constexpr int kDirections = 16;
// The body walking there: a sphere this wide swept at knee and at chest
// height finds what would stop it.
constexpr float kBodyRadius = 0.35f;
constexpr std::array kSweepHeights{0.5f, 1.3f};
// A floor this much above or below its own is not walked onto (a roof's
// edge, a crate top).
constexpr float kFloorStep = 0.35f;
// It stops near a place, not on it: a covered place stays covered this far
// to each side and on the way in.
constexpr float kStandRoom = 0.4f;

Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

CoverFinder::CoverFinder(std::vector<std::string> enemy_tags, std::vector<std::string> player_tags)
    : pass_by_(std::move(enemy_tags)) {
  pass_by_.insert(pass_by_.end(), player_tags.begin(), player_tags.end());
}

bool CoverFinder::InLineOfFire(const Vector3& enemy, const Vector3& point) const {
  const Vector3 to = point - enemy;
  const float distance = to.magnitude();
  if (distance < 1e-3f) return true;
  const auto hits = Physics::RaycastAll(enemy, to, distance, Physics::DefaultRaycastLayers,
                                        QueryTriggerInteraction::Ignore);
  return std::all_of(hits.begin(), hits.end(), [&](const RaycastHit& hit) {
    return TaggedAbove(hit.collider()->gameObject(), pass_by_);
  });
}

bool CoverFinder::Exposed(const Vector3& body, std::span<const Vector3> enemies) const {
  return std::any_of(enemies.begin(), enemies.end(),
                     [&](const Vector3& enemy) { return InLineOfFire(enemy, body); });
}

bool CoverFinder::Covered(const Vector3& point, std::span<const Vector3> enemies) const {
  return !Exposed(point, enemies);
}

bool CoverFinder::CanStep(const Vector3& body, float height, const Vector3& step) const {
  const Vector3 flat = Flat(step);
  const float distance = flat.magnitude();
  if (distance < 1e-3f) return true;
  const Vector3 floor = body - Vector3::up() * height;
  for (const float above : kSweepHeights) {
    RaycastHit hit;
    if (Physics::SphereCast(floor + Vector3::up() * above, kBodyRadius, flat, hit, distance,
                            Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
      return false;
  }
  RaycastHit ground;
  if (!Physics::Raycast(body + flat, Vector3::down(), ground, height + kFloorStep,
                        Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
    return false;
  return ground.distance() >= height - kFloorStep;
}

std::optional<Vector3> CoverFinder::Find(const Vector3& body, float height,
                                         std::span<const Vector3> enemies) const {
  if (auto place = FindFrom(body, height, enemies)) return place;
  std::vector<Vector3> shooting;
  std::copy_if(enemies.begin(), enemies.end(), std::back_inserter(shooting),
               [&](const Vector3& enemy) { return InLineOfFire(enemy, body); });
  if (shooting.empty() || shooting.size() == enemies.size()) return std::nullopt;
  return FindFrom(body, height, shooting);
}

std::optional<Vector3> CoverFinder::FindFrom(const Vector3& body, float height,
                                             std::span<const Vector3> enemies) const {
  // Away from the enemies first: cover between them and the bot is what a
  // step back finds.
  Vector3 away;
  for (const Vector3& enemy : enemies) away += Flat(body - enemy).normalized();
  std::vector<Vector3> directions;
  for (int i = 0; i < kDirections; ++i) {
    const float angle = 2.0f * Math::PI * static_cast<float>(i) / kDirections;
    directions.push_back({Math::Sin(angle), 0.0f, Math::Cos(angle)});
  }
  std::stable_sort(directions.begin(), directions.end(), [&](const Vector3& a, const Vector3& b) {
    return Vector3::Dot(a, away) > Vector3::Dot(b, away);
  });
  for (const float ring : kRings) {
    for (const Vector3& direction : directions) {
      const Vector3 place = body + direction * ring;
      const Vector3 side = Vector3::Cross(Vector3::up(), direction) * kStandRoom;
      if (!Covered(place, enemies) || !CanStep(body, height, direction * ring)) continue;
      if (Covered(place + side, enemies) && Covered(place - side, enemies) &&
          Covered(place - direction * kStandRoom, enemies))
        return place;
    }
  }
  return std::nullopt;
}
