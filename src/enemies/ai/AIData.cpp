/*
 * Completes a soldier's configuration with the values that are worked out rather than set, and
 * registers the class, its enums and IntTrigger for reflection. At creation the player is looked
 * up first, then announced to the object's hierarchy, and then the derived values are written.
 * Each frame repeats only the last step, so later edits to sightDistance or delayBeforeDestroy
 * carry through to the values that depend on them.
 */
#include "enemies/ai/AIData.h"

#include "platform/reflect.h"

namespace Brindo::Zelmar::Enemy {

// The search has to come before the broadcast, since the message carries whatever player holds at
// that moment. If nothing was found, the message still goes out with an empty handle.
void AIData::OnCreated() {
  FindPlayer();
  gameObject().BroadcastMessage("setPlayer", player, false);
  DeriveSharedValues();
}

// Runs whether or not the level has started.
void AIData::OnFrame() { DeriveSharedValues(); }

// A player already set in content wins. Otherwise an object named "Player" is preferred to one
// that merely has the tag, and the handle stays empty when neither exists.
void AIData::FindPlayer() {
  if (player) return;
  player = GameObject::Find("Player");
  if (!player) player = GameObject::FindWithTag("Player");
}

void AIData::DeriveSharedValues() {
  // With the default sight of 12 this gives 12 + 4 = 16. EnemyAI drops a chase once the path left
  // is longer than this, so the soldier gives up farther out than its sight reaches.
  retreatDistance = sightDistance + sightDistance / 3.0f;
  delayB4Destroy = delayBeforeDestroy;
}

}  // namespace Brindo::Zelmar::Enemy

using Brindo::Zelmar::Enemy::AIData;
using Brindo::Zelmar::Enemy::AnimationType;
using Brindo::Zelmar::Enemy::IntTrigger;
using Brindo::Zelmar::Enemy::MechanimTriggerType;

// The strings are independent of the enumerators: renaming an enumerator in C++ does not rename
// its registered value.
REFLECT_ENUM_NAMED(AnimationType, "AnimationType") {
  type.Value("Mechanim", AnimationType::Mechanim).Value("Legacy", AnimationType::Legacy);
}
REFLECT_ENUM_NAMED(MechanimTriggerType, "MechanimTriggerType") {
  type.Value("Trigger", MechanimTriggerType::Trigger)
      .Value("Bool", MechanimTriggerType::Bool)
      .Value("Int", MechanimTriggerType::Int);
}
// Nested in AIData, but registered under its short name alone.
REFLECT_ENUM_NAMED(AIData::EnemyType, "EnemyType") {
  type.Value("Patroling", AIData::EnemyType::Patroling).Value("Standing", AIData::EnemyType::Standing);
}
REFLECT_TYPE_NAMED(IntTrigger, "IntTrigger") {
  type.Field("triggerName", &IntTrigger::triggerName).Field("intValue", &IntTrigger::intValue);
}

REFLECT_TYPE_NAMED(AIData, "Brindo.Zelmar.Enemy.AIData") {
  using A = AIData;
  // delayB4Destroy goes through StaticField because it belongs to the class and not to one
  // soldier. A new member needs its own entry here to be registered.
  type.Field("player", &A::player)
      .Field("walkSpeed", &A::walkSpeed)
      .Field("runSpeed", &A::runSpeed)
      .Field("maxPatrolWaitTime", &A::maxPatrolWaitTime)
      .Field("maxAttackDistance", &A::maxAttackDistance)
      .Field("minAttackDistance", &A::minAttackDistance)
      .Field("retreatDistance", &A::retreatDistance)
      .Field("enemyBehavior", &A::enemyBehavior)
      .Field("randomPatroler", &A::randomPatroler)
      .Field("sightDistance", &A::sightDistance)
      .Field("viewAngle", &A::viewAngle)
      .Field("canHear", &A::canHear)
      .Field("hearingRadius", &A::hearingRadius)
      .Field("audibilityThreshold", &A::audibilityThreshold)
      .Field("animationType", &A::animationType)
      .Field("triggerType", &A::triggerType)
      .Field("enableCrossFade", &A::enableCrossFade)
      .Field("walkAnimTrigger", &A::walkAnimTrigger)
      .Field("runAnimTrigger", &A::runAnimTrigger)
      .Field("aimAnimTrigger", &A::aimAnimTrigger)
      .Field("shootAnimTrigger", &A::shootAnimTrigger)
      .Field("idleAnimTrigger", &A::idleAnimTrigger)
      .Field("deathAnimTrigger", &A::deathAnimTrigger)
      .Field("walkBoolParam", &A::walkBoolParam)
      .Field("runBoolParam", &A::runBoolParam)
      .Field("aimBoolParam", &A::aimBoolParam)
      .Field("shootBoolParam", &A::shootBoolParam)
      .Field("idleBoolParam", &A::idleBoolParam)
      .Field("deathBoolParam", &A::deathBoolParam)
      .Field("walkAnimInt", &A::walkAnimInt)
      .Field("runAnimInt", &A::runAnimInt)
      .Field("aimAnimInt", &A::aimAnimInt)
      .Field("shootAnimInt", &A::shootAnimInt)
      .Field("idleAnimInt", &A::idleAnimInt)
      .Field("deathAnimInt", &A::deathAnimInt)
      .Field("walkAnimations", &A::walkAnimations)
      .Field("runAnimations", &A::runAnimations)
      .Field("aimAnimations", &A::aimAnimations)
      .Field("shootAndAttackAnimations", &A::shootAndAttackAnimations)
      .Field("idleAnimations", &A::idleAnimations)
      .Field("deathAnimations", &A::deathAnimations)
      .Field("aiVolume", &A::aiVolume)
      .Field("gunfireSound", &A::gunfireSound)
      .Field("enemyAlertSound", &A::enemyAlertSound)
      .Field("enemyDeathSound", &A::enemyDeathSound)
      .Field("enemyTakeDamageValue", &A::enemyTakeDamageValue)
      .Field("playerTakeDamageValue", &A::playerTakeDamageValue)
      .Field("hasDeathAnim", &A::hasDeathAnim)
      .Field("deathSpawnItems", &A::deathSpawnItems)
      .Field("delayBeforeDestroy", &A::delayBeforeDestroy)
      .StaticField("delayB4Destroy", &A::delayB4Destroy)
      .Field("drawRays", &A::drawRays)
      .Field("drawVisionCone", &A::drawVisionCone)
      .Field("drawHearingRadius", &A::drawHearingRadius)
      .Field("drawOverlapSphere", &A::drawOverlapSphere)
      .Field("switchOffRadarDistance", &A::switchOffRadarDistance);
}
