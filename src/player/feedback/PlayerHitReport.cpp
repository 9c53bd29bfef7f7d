#include "player/feedback/PlayerHitReport.h"

#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "platform/shared_names.h"
#include "platform/transform.h"
#include "player/feedback/HitFlash.h"

namespace {
const ObjectTag<PlayerHitReport> kEnemyBullet("EnemyBullet");
}  // namespace

void PlayerHitReport::OnContactBegin(const Collision& collision) {
  if (!collision.gameObject().CompareTag(kEnemyBullet)) return;
  HitFlash* flash = HitFlash::instance.get();
  if (!flash) return;
  // The view turns with the camera; without one, with the player's body.
  const Camera* camera = Camera::main();
  const float yaw = (camera ? camera->transform() : transform()).eulerAngles().y;
  // Relative to the player: the bullet's flight as the player meets it.
  flash->Flash(SideOfShot(collision.relativeVelocity(), yaw));
}

REFLECT_TYPE(PlayerHitReport) {}
