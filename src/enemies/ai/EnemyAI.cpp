#include "enemies/ai/EnemyAI.h"

#include "platform/reflect.h"

namespace Brindo::Zelmar::Enemy {

void EnemyAI::OnCreated() {}
void EnemyAI::OnStart() {}
void EnemyAI::OnFrame() {}

float EnemyAI::getDistanceToPlayer() const {
  if (!player) return 0.0f;
  return Vector3::Distance(transform().position(), player->transform().position());
}

void EnemyAI::GotoNextPoint() {}
void EnemyAI::setPlayerDetected() { playerDetected = true; }
void EnemyAI::setPlayerNotDetected() { playerDetected = false; }
void EnemyAI::setResetPatrolBool() { patrolReset = true; }
void EnemyAI::enemyTakeDamage() { currentEnemyHealth -= ammountOfEnemyDamage; }
void EnemyAI::attackFromElsewhere() {}

}  // namespace Brindo::Zelmar::Enemy

REFLECT_TYPE_NAMED(Brindo::Zelmar::Enemy::EnemyAI, "Brindo.Zelmar.Enemy.EnemyAI") {
  using E = Brindo::Zelmar::Enemy::EnemyAI;
  type.Field("patrolPoints", &E::patrolPoints)
      .Field("player", &E::player)
      .Field("gunfireSound", &E::gunfireSound)
      .Field("enemyAlertSound", &E::enemyAlertSound)
      .Field("enemyDeathSound", &E::enemyDeathSound)
      .Field("walkSpeed", &E::walkSpeed)
      .Field("runSpeed", &E::runSpeed)
      .Field("maxPatrolWaitTime", &E::maxPatrolWaitTime)
      .Field("maxAttackDistance", &E::maxAttackDistance)
      .Field("minAttackDistance", &E::minAttackDistance)
      .Field("enemyType", &E::enemyType)
      .Field("agent", &E::agent)
      .Field("defaultPos", &E::defaultPos)
      .Field("enemySize", &E::enemySize)
      .Field("playerSize", &E::playerSize)
      .Field("positionToInvestigate", &E::positionToInvestigate)
      .Field("anim", &E::anim)
      .Field("animator", &E::animator)
      .Field("mSource", &E::mSource)
      .Field("playerLookAt", &E::playerLookAt)
      .Field("sightObject", &E::sightObject)
      .Field("deathSpawnItems", &E::deathSpawnItems)
      .Field("destPoint", &E::destPoint)
      .Field("distanceToAttackFrom", &E::distanceToAttackFrom)
      .Field("ammountOfPlayerDamage", &E::ammountOfPlayerDamage)
      .Field("ammountOfEnemyDamage", &E::ammountOfEnemyDamage)
      .Field("switchOffRadarDistance", &E::switchOffRadarDistance)
      .Field("retreatDistance", &E::retreatDistance)
      .Field("delayBeforeDestroy", &E::delayBeforeDestroy)
      .Field("difficulty", &E::difficulty)
      .Field("hasFiredOne", &E::hasFiredOne)
      .Field("isWaiting", &E::isWaiting)
      .Field("isAttacking", &E::isAttacking)
      .Field("hasDeathAnim", &E::hasDeathAnim)
      .Field("waypointCount", &E::waypointCount)
      .Field("animationType", &E::animationType)
      .Field("triggerType", &E::triggerType)
      .Field("enableCrossFade", &E::enableCrossFade)
      .Field("walkAnimTrigger", &E::walkAnimTrigger)
      .Field("runAnimTrigger", &E::runAnimTrigger)
      .Field("aimAnimTrigger", &E::aimAnimTrigger)
      .Field("shootAnimTrigger", &E::shootAnimTrigger)
      .Field("idleAnimTrigger", &E::idleAnimTrigger)
      .Field("deathAnimTrigger", &E::deathAnimTrigger)
      .Field("walkBoolParam", &E::walkBoolParam)
      .Field("runBoolParam", &E::runBoolParam)
      .Field("aimBoolParam", &E::aimBoolParam)
      .Field("shootBoolParam", &E::shootBoolParam)
      .Field("idleBoolParam", &E::idleBoolParam)
      .Field("deathBoolParam", &E::deathBoolParam)
      .Field("walkAnimInt", &E::walkAnimInt)
      .Field("runAnimInt", &E::runAnimInt)
      .Field("aimAnimInt", &E::aimAnimInt)
      .Field("shootAnimInt", &E::shootAnimInt)
      .Field("idleAnimInt", &E::idleAnimInt)
      .Field("deathAnimInt", &E::deathAnimInt)
      .Field("walkAnimations", &E::walkAnimations)
      .Field("runAnimations", &E::runAnimations)
      .Field("aimAnimations", &E::aimAnimations)
      .Field("shootAnimations", &E::shootAnimations)
      .Field("idleAnimations", &E::idleAnimations)
      .Field("deathAnimations", &E::deathAnimations)
      .Field("playerIsDead", &E::playerIsDead)
      .Field("playerDetected", &E::playerDetected)
      .Field("patrolReset", &E::patrolReset)
      .Field("isSeeking", &E::isSeeking)
      .Field("enemyRetreating", &E::enemyRetreating)
      .Field("hasKilledEnemy", &E::hasKilledEnemy)
      .Field("currentPlayerHealth", &E::currentPlayerHealth)
      .Field("currentEnemyHealth", &E::currentEnemyHealth)
      .Field("randomPatroler", &E::randomPatroler)
      .Field("hasPlayedDetectSound", &E::hasPlayedDetectSound)
      .Field("hasPlayedShootingSound", &E::hasPlayedShootingSound)
      .Field("_EnemyScripts", &E::_EnemyScripts)
      .Field("info", &E::info)
      .Operation("getDistanceToPlayer", &E::getDistanceToPlayer)
      .Operation("GotoNextPoint", &E::GotoNextPoint)
      .Operation("setPlayerDetected", &E::setPlayerDetected)
      .Operation("setPlayerNotDetected", &E::setPlayerNotDetected)
      .Operation("setResetPatrolBool", &E::setResetPatrolBool)
      .Operation("enemyTakeDamage", &E::enemyTakeDamage)
      .Operation("attackFromElsewhere", &E::attackFromElsewhere);
}
