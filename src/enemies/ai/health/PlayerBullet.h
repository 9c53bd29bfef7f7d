#pragma once
// A bullet of the keyboard attack: it damages the enemy it strikes through
// that enemy's EnemyHealthManager, and is gone three seconds after it appears.
#include <string>

#include "platform/component.h"

namespace Brindo::Zelmar::Enemy {
class AIData;
}

namespace Brindo::Zelmar::HealthAndDamage {

class PlayerBullet : public Component {
 public:
  static constexpr float kLifetime = 3.0f;  // seconds

  Handle<Enemy::AIData> info;
  std::string enemyTag;

 protected:
  void OnCreated() override;
  void OnContactBegin(const Collision& collision) override;
};

}  // namespace Brindo::Zelmar::HealthAndDamage
