#include "bot/bot_senses.h"

#include <cstdlib>

#include "bot/tagged.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace {

// The body's centre above its floor when no floor is found under it.
constexpr float kStandingHeight = 0.9f;

// An enemy's collider that is in the physics world now.
Collider* LiveCollider(GameObject& object) {
  Collider* collider = object.GetComponent<Collider>();
  return collider && collider->enabled() ? collider : nullptr;
}

template <class T>
T* Shown(const std::string& path) {
  GameObject* object = path.empty() ? nullptr : GameObject::Find(path);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

BotSenses::Stance BotSenses::Stand(const Vector3& eye) const {
  Stance stance{eye, kStandingHeight};
  if (GameObject* player = GameObject::FindWithTag(config_.player_tag)) {
    // The body is the outermost part so tagged (a marker on it may be found first).
    const Transform* body = &player->transform();
    while (body->parent() && body->parent()->gameObject().tag() == config_.player_tag) body = body->parent();
    stance.body = body->position();
  }
  for (const RaycastHit& hit : Physics::RaycastAll(stance.body, Vector3::down(), 2.0f * kStandingHeight,
                                                   Physics::DefaultRaycastLayers,
                                                   QueryTriggerInteraction::Ignore)) {
    if (TaggedAbove(hit.collider()->gameObject(), {config_.player_tag})) continue;
    stance.height = hit.distance();
    break;
  }
  stance.can_move = config_.move_stick.empty() || GameObject::Find(config_.move_stick);
  return stance;
}

std::optional<float> BotSenses::Health() const {
  const Image* bar = Shown<Image>(config_.health_bar);
  if (!bar) return std::nullopt;
  return bar->fillAmount();
}

int BotSenses::MagazineCount() const {
  const Text* text = Shown<Text>(config_.ammo_text);
  return text ? std::atoi(text->text().c_str()) : -1;
}

bool BotSenses::IsEnemyPart(const GameObject& object) const {
  // A wall sharing the level's root with enemies is no part of them.
  return TaggedAbove(object, config_.enemy_tags);
}

std::vector<Vector3> BotSenses::EnemiesInRange(const Vector3& body, float range) const {
  std::vector<Vector3> enemies;
  for (const std::string& tag : config_.enemy_tags) {
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) {
      Collider* collider = LiveCollider(*object);
      if (!collider) continue;
      const Vector3 point = collider->bounds().center;
      if (Vector3::Distance(point, body) <= range) enemies.push_back(point);
    }
  }
  return enemies;
}

std::optional<BotSenses::Target> BotSenses::NearestVisibleEnemy(const Vector3& eye) const {
  std::optional<Target> best;
  // Tags are in order of preference (heads first): the first tag with a
  // visible collider decides.
  for (const std::string& tag : config_.enemy_tags) {
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) {
      Collider* collider = LiveCollider(*object);
      if (!collider) continue;
      const Vector3 point = collider->bounds().center;
      const Vector3 to = point - eye;
      const float distance = to.magnitude();
      if (distance < 0.5f || (best && distance >= best->distance)) continue;
      RaycastHit hit;
      if (!Physics::Raycast(eye, to, hit, distance + 1.0f, Physics::DefaultRaycastLayers,
                            QueryTriggerInteraction::Ignore))
        continue;
      // In sight when the first thing the ray meets is part of an enemy.
      if (!IsEnemyPart(hit.collider()->gameObject())) continue;
      best = Target{point, distance};
    }
    if (best) return best;
  }
  return best;
}

std::optional<BotSenses::Target> BotSenses::NearestKnownEnemy(
    const Vector3& eye, const std::function<bool(const Vector3&)>& skip) const {
  std::optional<Target> best;
  for (const std::string& tag : config_.enemy_tags) {
    for (GameObject* object : GameObject::FindGameObjectsWithTag(tag)) {
      if (!LiveCollider(*object)) continue;  // the dead are no target
      const Vector3 point = object->transform().position();
      if (skip(point)) continue;
      const float distance = Vector3::Distance(eye, point);
      if (!best || distance < best->distance) best = Target{point, distance};
    }
  }
  return best;
}
