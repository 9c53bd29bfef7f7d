#pragma once
// A small gameplay scene around one soldier template over the real content:
// a floor, the main camera, the level counters and a level, the pool a level
// has, a player 15 m in front of the soldier, which stands at (4, 0, 2) as
// "Soldier", facing +Z.
#include <string>

#include "platform/math.h"

namespace soldiertest {

inline const Vector3 kTemplateFeet{4.0f, 0.0f, 2.0f};

inline std::string TemplateScene(const std::string& soldier_template) {
  return R"({
  "objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "scale": [200, 1, 200], "components": [{"type": "BoxCollider"}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [4, 1.7, 17], "rotation": [0, 180, 0],
     "components": [{"type": "Camera"}]},
    {"name": "Variables", "components": [{"type": "Variables"}]},
    {"name": "GameStatus", "components": [{"type": "GameStatus"}]},
    {"name": "Level", "components": [{"type": "LevelManager", "TotalKills": 5}]},
    {"name": "ObjectPooling", "components": [{"type": "ObjectPooling", "_ObjectsToPool": [
      {"NoOfItems": 4, "PoolingObject": "pool/Bullet", "ShouldExpand": true},
      {"NoOfItems": 4, "PoolingObject": "pool/Blood", "ShouldExpand": false},
      {"NoOfItems": 4, "PoolingObject": "pool/EnemyBullet", "ShouldExpand": true},
      {"NoOfItems": 2, "PoolingObject": "pool/Skeleton", "ShouldExpand": false}]}]},
    {"name": "Player", "tag": "Player", "position": [4, 1.2, 17]},
    {"template": ")" + soldier_template + R"(", "name": "Soldier", "position": [4, 0, 2]}
  ]
})";
}

}  // namespace soldiertest
