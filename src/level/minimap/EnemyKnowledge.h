#pragma once
// What the player knows of the level's enemies, for the minimap. The rules:
// - seen: the enemy's body is inside the camera's view, within the sight
//   range of the eye, and the ray from the eye to it meets nothing first but
//   the enemy itself (walls and cover hide it);
// - heard: the enemy fired within the hearing radius of the eye, walls or
//   not (a shot is loud);
// - once seen or heard it stays known, and is shown while it is alive and
//   active; a dead soldier or a blown-up tank is off the map for good.
// The objective is the soldiers the level still needs killed: their middle,
// known or not, so the player always knows which way the fight lies.
#include <optional>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"

class Camera;

struct KnowledgeRules {
  float sight_range = 60.0f;
  float hearing_radius = 35.0f;
};

class EnemyKnowledge {
 public:
  enum class Kind { Soldier, Tank };
  struct Enemy {
    Kind kind = Kind::Soldier;
    Handle<GameObject> root;  // the soldier's EnemyScripts object, or the tank
    Handle<Transform> body;   // where it stands now
    bool known = false;
  };

  explicit EnemyKnowledge(KnowledgeRules rules = {}) : rules_(rules) {}

  // Every soldier and tank under `level`, active or not yet, none known.
  void Track(const GameObject& level);
  // Marks the enemies the camera sees now.
  void Look(const Camera& eye);
  // A shot fired by `shooter` (a tracked soldier's root or any part of it).
  void Heard(const GameObject& shooter, Vector3 from, Vector3 ear);

  const std::vector<Enemy>& enemies() const { return enemies_; }
  static bool Alive(const Enemy& enemy);
  static bool Shown(const Enemy& enemy) { return enemy.known && Alive(enemy); }
  static Vector3 Position(const Enemy& enemy);
  std::optional<Vector3> Objective() const;

 private:
  bool InSight(const Enemy& enemy, const Camera& eye) const;

  KnowledgeRules rules_;
  std::vector<Enemy> enemies_;
};
