/*
 * Keeps a list of the level's soldiers and tanks and notes which ones the player has found out
 * about. Track rebuilds the list and forgets what was known; after that Look and Heard only ever
 * switch `known` on. Whether an enemy is alive is read from its own script at each call and not
 * stored, so the list needs no notice of deaths.
 */
#include "level/minimap/EnemyKnowledge.h"

#include "enemies/EnemyScripts.h"
#include "enemies/tankscript.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace {

// What a sight line aims at: the middle of the body's first collider (a
// soldier's torso), else where it stands.
Vector3 AimPoint(const EnemyKnowledge::Enemy& enemy) {
  const Transform* body = enemy.body.get();
  if (const Collider* part = body->gameObject().GetComponentInChildren<Collider>()) return part->bounds().center;
  return body->position();
}

bool InView(const Camera& eye, Vector3 point) {
  const Vector3 v = eye.WorldToViewportPoint(point);
  // The depth must be positive because a point behind the camera can also project into the 0 to 1
  // range.
  return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

}  // namespace

void EnemyKnowledge::Track(const GameObject& level) {
  enemies_.clear();
  for (EnemyScripts* soldier : level.GetComponentsInChildren<EnemyScripts>(true)) {
    GameObject* model = soldier->ChildObj.get();
    enemies_.push_back({Kind::Soldier, &soldier->gameObject(), model ? &model->transform() : &soldier->transform()});
  }
  for (tankscript* tank : level.GetComponentsInChildren<tankscript>(true))
    enemies_.push_back({Kind::Tank, &tank->gameObject(), &tank->transform()});
}

bool EnemyKnowledge::Alive(const Enemy& enemy) {
  const GameObject* root = enemy.root.get();
  // An enemy that is tracked but not yet active counts as not alive, so it is neither seen nor
  // part of the objective.
  if (!root || !enemy.body || !root->activeInHierarchy()) return false;
  if (enemy.kind == Kind::Soldier) {
    const EnemyScripts* soldier = root->GetComponent<EnemyScripts>();
    return soldier && !soldier->isdead;
  }
  const tankscript* tank = root->GetComponent<tankscript>();
  return tank && !tank->explode;
}

Vector3 EnemyKnowledge::Position(const Enemy& enemy) {
  return enemy.body ? enemy.body->position() : Vector3::zero();
}

bool EnemyKnowledge::InSight(const Enemy& enemy, const Camera& eye) const {
  const Vector3 from = eye.transform().position();
  const Vector3 to = AimPoint(enemy);
  const float distance = Vector3::Distance(from, to);
  // The range and view tests come first and spare the raycast for enemies that fail them.
  if (distance > rules_.sight_range || !InView(eye, to)) return false;
  RaycastHit hit;
  // The ray ends at the aim point, so things behind it do not matter. Hitting nothing means the
  // way is clear, as with an enemy that has no collider.
  if (!Physics::Raycast(from, to - from, hit, distance, Physics::DefaultRaycastLayers,
                        QueryTriggerInteraction::Ignore))
    return true;
  // A hit on any collider under the enemy's root counts as seeing it, not just the one aimed at.
  return hit.collider()->transform().IsChildOf(enemy.root->transform());
}

void EnemyKnowledge::Look(const Camera& eye) {
  for (Enemy& enemy : enemies_) {
    // Alive must come before InSight, which uses the body and root without checking them.
    if (!enemy.known && Alive(enemy) && InSight(enemy, eye)) enemy.known = true;
  }
}

void EnemyKnowledge::Heard(const GameObject& shooter, Vector3 from, Vector3 ear) {
  if (Vector3::Distance(from, ear) > rules_.hearing_radius) return;
  for (Enemy& enemy : enemies_) {
    if (enemy.root && shooter.transform().IsChildOf(enemy.root->transform())) enemy.known = true;
  }
}

std::optional<Vector3> EnemyKnowledge::Objective() const {
  Vector3 sum;
  int count = 0;
  for (const Enemy& enemy : enemies_) {
    if (enemy.kind != Kind::Soldier || !Alive(enemy)) continue;
    sum += Position(enemy);
    ++count;
  }
  // Leaving here avoids dividing by zero when no soldier is alive. Otherwise the result is the
  // plain average: soldiers at x 10 and 20 give 15.
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count);
}
