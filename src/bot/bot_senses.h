#pragma once
// What the bot reads from the scene, as a player reads the screen: where its
// body stands and whether the stick is there, the HUD's health and magazine,
// the enemies in plain sight (the game's own ray casts), and where every live
// enemy is (more than the minimap shows a player).
#include <functional>
#include <optional>
#include <vector>

#include "bot/bot_config.h"
#include "platform/math.h"

class GameObject;

class BotSenses {
 public:
  struct Target {
    Vector3 point;
    float distance = 0.0f;
  };
  // Where its body stands: what enemies shoot at.
  struct Stance {
    Vector3 body;
    float height = 0.0f;   // of the body's centre above its floor
    bool can_move = true;  // the stick is there
  };

  explicit BotSenses(const BotConfig& config) : config_(config) {}

  // Without a body it stands at the eye.
  Stance Stand(const Vector3& eye) const;
  // 0 to 1; nothing while the HUD shows no health bar.
  std::optional<float> Health() const;
  // -1 while the HUD shows no magazine count.
  int MagazineCount() const;
  bool IsEnemyPart(const GameObject& object) const;
  // The parts of enemies within `range` of `body`.
  std::vector<Vector3> EnemiesInRange(const Vector3& body, float range) const;
  std::optional<Target> NearestVisibleEnemy(const Vector3& eye) const;
  // The nearest live enemy `skip` does not rule out.
  std::optional<Target> NearestKnownEnemy(const Vector3& eye,
                                          const std::function<bool(const Vector3&)>& skip) const;

 private:
  const BotConfig& config_;
};
