#pragma once
// A keyboard attack for trying the soldiers' damage without the game's guns:
// while the key is held, one bullet a frame flies from the muzzle.
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/template.h"

namespace Brindo::Zelmar::HealthAndDamage {

class PlayerAttack : public Component {
 public:
  static constexpr float kBulletSpeed = 100.0f;  // m/s

  KeyCode shootKey = KeyCode::LeftControl;
  const Template* bulletPrefab = nullptr;
  Handle<GameObject> spawnPoint;
  std::string enemyTag;
  float damageAmmount = 10.0f;
  float bulletRange = 10.0f;
  RaycastHit hit;
  Handle<GameObject> enemyObj;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  void Fire();
};

}  // namespace Brindo::Zelmar::HealthAndDamage
