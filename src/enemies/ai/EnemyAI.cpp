/*
 * Drives one soldier: it patrols or stands guard, chases and shoots a detected player, returns to
 * its patrol and dies. OnCreated finds the configuration, player and waypoints and builds the
 * sight object; OnStart then copies the configuration and prepares the agent that the frame logic
 * moves. The small setters near the end change flags or health, and OnFrame acts on them in a
 * fixed order: health, death, patrol, reset, perception, chase. The waypoint pause, the blind
 * spell and the delayed shot are sequences, each holding a flag while it waits.
 */
#include "enemies/ai/EnemyAI.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "enemies/ai/EnemyRadar.h"
#include "enemies/ai/TimedDestroy.h"
#include "enemies/ai/TriggerPrimitive.h"
#include "enemies/ai/health/PlayerHealthManager.h"
#include "enemies/ai/waypoint/WaypointIdentifier.h"
#include "level/Variables.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/reflect.h"
#include "platform/rendering.h"

namespace Brindo::Zelmar::Enemy {

namespace {
// Serves both as the agent's stopping distance on patrol and as the arrival test. If the test were
// smaller than the stopping distance, a halted soldier would never count as arrived.
constexpr float kArrivalDistance = 1.0f;
// An agent halts at its stopping distance give or take rounding: a path
// within this much more than a distance counts as within it.
constexpr float kDistanceSlack = 1e-3f;
constexpr float kTurnSpeed = 360.0f;
constexpr float kShortestPause = 1.0f;
constexpr float kPauseSpread = 3.0f;
constexpr float kFirstShotEarliest = 2.0f;
constexpr float kFirstShotLatest = 3.5f;
constexpr float kBlindSeconds = 10.0f;
// Divides the owner's size to give the trigger cube's local scale: a size of 1 gives 0.2.
constexpr float kMarkerScale = 5.0f;

// The object itself stays, because its transform is still read as a patrol destination.
void HideWaypoint(GameObject& waypoint) {
  if (auto* renderer = waypoint.GetComponent<Renderer>()) renderer->setEnabled(false);
  if (auto* collider = waypoint.GetComponent<Collider>()) collider->setEnabled(false);
}

// An invisible trigger cube under `parent`.
GameObject& TriggerCube(Transform& parent, const char* name, Vector3 localPosition, Vector3 localScale) {
  GameObject& cube = TriggerPrimitive(TriggerShape::Cube);
  cube.setName(name);
  cube.transform().SetParent(&parent, false);
  cube.transform().setLocalPosition(localPosition);
  cube.transform().setLocalScale(localScale);
  return cube;
}

// Sets the chosen name, then clears every other name of the six that differs
// from it as text. Names left empty are skipped.
template <class Apply>
void SetOneClearOthers(const std::array<const std::string*, 6>& names, std::size_t chosen, Apply apply) {
  const std::string& on = *names[chosen];
  if (!on.empty()) apply(on, true);
  // Compared by text and not by index: if walk and run shared one name, clearing by index would
  // undo the value just set. When the chosen name is empty, the others are still cleared.
  for (const std::string* name : names) {
    if (!name->empty() && *name != on) apply(*name, false);
  }
}

bool Within(float pathDistance, float distance) { return pathDistance <= distance + kDistanceSlack; }

template <class T>
T& Ensure(GameObject& object) {
  // A component already on the object is kept with its settings, and the caller gets a valid
  // reference either way.
  if (T* found = object.GetComponent<T>()) return *found;
  return object.AddComponent<T>();
}
}  // namespace

// The configuration sits on the parent, so this component belongs on a child of the enemy's root.
// The player search is repeated here because info may be absent or its player still empty. The
// sizes must be read before the trigger cubes are made, as their scales come from them.
void EnemyAI::OnCreated() {
  Transform* root = transform().parent();
  if (root) info = root->gameObject().GetComponent<AIData>();
  if (info) player = info->player;
  if (!player) player = GameObject::Find("Player");
  if (!player) player = GameObject::FindWithTag("Player");
  CollectWaypoints();
  enemySize = transform().localScale();
  if (player) playerSize = player->transform().localScale();
  CreateSightObject();
  if (player && !player->transform().Find("playerLookAt")) CreatePlayerLookAt();
}

// Waypoints are siblings of this object under the root, and their child order becomes the patrol
// order. They are added after any points the list already holds.
void EnemyAI::CollectWaypoints() {
  Transform* root = transform().parent();
  if (!root) return;
  for (int i = 0; i < root->childCount(); ++i) {
    GameObject& child = root->GetChild(i)->gameObject();
    if (!child.GetComponent<Waypoint::WaypointIdentifier>()) continue;
    patrolPoints.emplace_back(child.transform());
    HideWaypoint(child);
  }
  waypointCount = static_cast<int>(patrolPoints.size());
}

void EnemyAI::CreateSightObject() {
  GameObject& sight =
      TriggerCube(transform(), "EnemyRadar", {0.0f, enemySize.y * 0.5f, 0.0f}, enemySize / kMarkerScale);
  if (auto* renderer = sight.GetComponent<Renderer>()) renderer->setEnabled(false);
  // The radar lives on the sight object, so switching that object on or off is how perception is
  // enabled or disabled elsewhere in this class.
  sight.AddComponent<EnemyRadar>();
  sightObject = sight;
}

// Only the first soldier to wake makes the marker; the others find it.
void EnemyAI::CreatePlayerLookAt() {
  GameObject& marker = TriggerCube(player->transform(), "playerLookAt", Vector3::zero(), playerSize / kMarkerScale);
  marker.setTag("Player");
  if (auto* renderer = marker.GetComponent<Renderer>()) Object::DestroyNow(*renderer);
  playerLookAt = marker;
}

void EnemyAI::OnStart() {
  if (!player) Log::Info("No player found. Please attach aplayer ot target");
  // Must precede the agent and attack distance setup below, which use the copied values. Without
  // info the members keep the values they had.
  CopyStartConfiguration();
  animationType = AnimationType::Mechanim;
  agent = Ensure<NavMeshAgent>(gameObject());
  agent->angularSpeed = kTurnSpeed;
  agent->speed = walkSpeed;
  agent->autoBraking = false;
  agent->stoppingDistance = kArrivalDistance;
  mSource = Ensure<AudioSource>(gameObject());
  if (info) mSource->volume = info->aiVolume;
  if (info && info->enemyBehavior == AIData::EnemyType::Standing) {
    enemyType = kStanding;
    // The empty list is what keeps a standing soldier in place: GotoNextPoint then does nothing,
    // and ResetPatrol sends it back to defaultPos.
    patrolPoints.clear();
  } else {
    enemyType = kPatrolling;
  }
  defaultPos = transform().position();
  positionToInvestigate = defaultPos;
  isWaiting = false;
  // Drawn once, so each soldier keeps its own range, between 4 and 8 with the default
  // configuration. Later changes to the two limits do not redraw it.
  distanceToAttackFrom = Random::Range(minAttackDistance, maxAttackDistance);
  anim = Ensure<Animation>(gameObject());
  animator = gameObject().GetComponent<Animator>();
  if (info) triggerType = info->triggerType;
  RequestAnimation(AnimState::Idle);
}

// These values are refreshed every frame, so edits made during play take effect. A new walkSpeed
// reaches the agent only at the next ResetPatrol, and a new runSpeed while the soldier is running
// at the player.
void EnemyAI::CopyFrameConfiguration() {
  if (!info) return;
  gunfireSound = info->gunfireSound;
  walkSpeed = info->walkSpeed;
  runSpeed = info->runSpeed;
  maxPatrolWaitTime = info->maxPatrolWaitTime;
  maxAttackDistance = info->maxAttackDistance;
  minAttackDistance = info->minAttackDistance;
  switchOffRadarDistance = info->switchOffRadarDistance;
  // The radar must not sleep while the player is within reach of both senses. With sight 12 and
  // hearing 15, a setting of 10 is below both and becomes 15, while 13 is above sight and stays.
  if (switchOffRadarDistance < info->sightDistance && switchOffRadarDistance < info->hearingRadius)
    switchOffRadarDistance = std::max(info->sightDistance, info->hearingRadius);
  retreatDistance = info->retreatDistance;
  hasDeathAnim = info->hasDeathAnim;
  randomPatroler = info->randomPatroler;
}

// Apart from the values shared with CopyFrameConfiguration, everything here is read once at start,
// and later edits in AIData do not reach this soldier.
void EnemyAI::CopyStartConfiguration() {
  if (!info) return;
  CopyFrameConfiguration();
  enemyAlertSound = info->enemyAlertSound;
  enemyDeathSound = info->enemyDeathSound;
  deathSpawnItems = info->deathSpawnItems;
  ammountOfPlayerDamage = info->playerTakeDamageValue;
  ammountOfEnemyDamage = info->enemyTakeDamageValue;
  delayBeforeDestroy = info->delayBeforeDestroy;
  triggerType = info->triggerType;
  enableCrossFade = info->enableCrossFade;
  walkAnimTrigger = info->walkAnimTrigger;
  runAnimTrigger = info->runAnimTrigger;
  aimAnimTrigger = info->aimAnimTrigger;
  shootAnimTrigger = info->shootAnimTrigger;
  idleAnimTrigger = info->idleAnimTrigger;
  deathAnimTrigger = info->deathAnimTrigger;
  walkBoolParam = info->walkBoolParam;
  runBoolParam = info->runBoolParam;
  aimBoolParam = info->aimBoolParam;
  shootBoolParam = info->shootBoolParam;
  idleBoolParam = info->idleBoolParam;
  deathBoolParam = info->deathBoolParam;
  walkAnimInt = info->walkAnimInt;
  runAnimInt = info->runAnimInt;
  aimAnimInt = info->aimAnimInt;
  shootAnimInt = info->shootAnimInt;
  idleAnimInt = info->idleAnimInt;
  deathAnimInt = info->deathAnimInt;
  walkAnimations = info->walkAnimations;
  runAnimations = info->runAnimations;
  aimAnimations = info->aimAnimations;
  shootAnimations = info->shootAndAttackAnimations;
  idleAnimations = info->idleAnimations;
  deathAnimations = info->deathAnimations;
}

void EnemyAI::OnFrame() {
  if (!Variables::GameStart) return;
  if (sightObject && transform().parent())
    sightObject->transform().setLocalRotation(transform().parent()->rotation());
  CopyFrameConfiguration();
  currentPlayerHealth = HealthAndDamage::PlayerHealthManager::currentPlayerHealth;
  // The health is reset in the same frame, so from here on the death is carried by playerIsDead
  // until ResetPatrol clears it.
  if (currentPlayerHealth <= 0.0f) {
    playerIsDead = true;
    HealthAndDamage::PlayerHealthManager::ResetHealth();
  }
  // Health stays at or below zero after death, so hasKilledEnemy is what limits Die to a single
  // run.
  if (currentEnemyHealth <= 0.0f && !hasKilledEnemy) Die();
  // isWaiting prevents a new pause from starting on every frame that the soldier stands at its
  // waypoint.
  if (!hasKilledEnemy && !playerDetected && !isWaiting && agent && Within(agent->remainingDistance(), kArrivalDistance))
    GotoNextPoint();
  // Clearing playerDetected also keeps the chase below from running in this frame. ResetPatrol
  // lowers both flags, so one event causes one reset.
  if (playerIsDead || patrolReset) {
    playerDetected = false;
    ResetPatrol();
  }
  // Until a path to the player has been planned, the remaining distance is
  // that of the patrol's path and says nothing about the player.
  const bool pathToPlayerPlanned = path_to_player_;
  // The flag was read before this frame's destinations are set, so a path requested now is first
  // trusted on the next frame. patrolReset is also acted on next frame, because its check has
  // already passed.
  if (playerDetected && pathToPlayerPlanned && agent && agent->remainingDistance() > retreatDistance)
    patrolReset = true;
  // Death and patrol above work without a player; everything below needs one.
  if (!player) return;
  SwitchPerception();
  // Seeking follows the player's current position without attacking. Detection takes over in
  // ChaseAndAttack, which switches it off.
  if (isSeeking) {
    positionToInvestigate = player->transform().position();
    SetDestination(positionToInvestigate, true);
  }
  if (playerDetected) ChaseAndAttack(pathToPlayerPlanned);
}

// Every destination in this class goes through here, so path_to_player_ tells what the agent's
// remaining distance refers to. Setting one on the agent directly would let a patrol path be
// measured as a chase.
void EnemyAI::SetDestination(Vector3 target, bool toPlayer) {
  if (!agent) return;
  agent->SetDestination(target);
  path_to_player_ = toPlayer;
}

// Far from the player the radar sleeps; the blind spell keeps it asleep.
void EnemyAI::SwitchPerception() {
  if (!sightObject) return;
  // A distance exactly at the limit counts as far. During the blind spell neither branch wakes the
  // radar.
  if (getDistanceToPlayer() >= switchOffRadarDistance)
    sightObject->SetActive(false);
  else if (!enemyRetreating)
    sightObject->SetActive(true);
}

void EnemyAI::ChaseAndAttack(bool pathToPlayerPlanned) {
  // Plays once per chase: the flag is lowered again in ResetPatrol, not when sight of the player
  // is briefly lost.
  if (enemyAlertSound && !hasPlayedDetectSound && mSource) mSource->PlayOneShot(enemyAlertSound);
  hasPlayedDetectSound = true;
  isSeeking = false;
  isAttacking = true;
  const Vector3 target = player->transform().position();
  if (!agent) return;
  SetDestination(target, true);
  // Replaces the patrol's stopping distance; ResetPatrol and WaypointPause put it back.
  agent->stoppingDistance = distanceToAttackFrom;
  // Running is decided by the straight line, shooting by the length of the path. With an attack
  // distance of 7, a player 6 away behind a wall but 14 away on foot is not shot at.
  if (getDistanceToPlayer() > distanceToAttackFrom) {
    RequestAnimation(AnimState::Run);
    agent->speed = runSpeed;
  }
  if (pathToPlayerPlanned && Within(agent->remainingDistance(), distanceToAttackFrom)) {
    RequestAnimation(AnimState::Shoot);
    // Turned about the vertical axis only: the target taken at the soldier's own height.
    const Vector3 own = transform().position();
    transform().LookAt(Vector3{target.x, own.y, target.z});
    if (!playerIsDead && !hasFiredOne) StartSequence(ShootingSequence());
  }
}

// Returns 0 without a player, which would read as very close, so OnFrame leaves before its callers
// run in that case.
float EnemyAI::getDistanceToPlayer() const {
  if (!player) return 0.0f;
  return Vector3::Distance(transform().position(), player->transform().position());
}

void EnemyAI::GotoNextPoint() {
  if (!patrolPoints.empty()) StartSequence(WaypointPause());
}

Sequence EnemyAI::WaypointPause() {
  if (agent) agent->stoppingDistance = kArrivalDistance;
  isWaiting = true;
  RequestAnimation(AnimState::Idle);
  // With the default maximum of 4 the pause lasts 1 to 4 seconds. A maximum of 2 draws from -1 to
  // 2, and a draw of zero or less becomes 1 second.
  float wait = Random::Range(maxPatrolWaitTime - kPauseSpread, maxPatrolWaitTime);
  if (wait <= 0.0f) wait = kShortestPause;
  co_await Wait(wait);
  // The new destination is set before isWaiting drops; otherwise OnFrame would still measure the
  // finished path and begin another pause.
  HeadForWaypoint();
  RequestAnimation(AnimState::Walk);
  isWaiting = false;
}

void EnemyAI::HeadForWaypoint() {
  if (patrolPoints.empty()) return;
  // destPoint names the next point to visit, not the current one. A point that no longer exists
  // gives no new destination, but the index still moves on.
  if (destPoint >= static_cast<int>(patrolPoints.size())) destPoint = 0;
  if (Transform* point = patrolPoints[destPoint].get()) SetDestination(point->position(), false);
  destPoint = NextWaypoint();
}

// A random patroller with a single waypoint keeps going back to it: there is
// no other index to draw.
int EnemyAI::NextWaypoint() const {
  // The list must not be empty, or the remainder below would divide by zero; HeadForWaypoint
  // checks this first. In sequence, three points are visited as 0, 1, 2, 0.
  const int count = static_cast<int>(patrolPoints.size());
  if (!randomPatroler) return (destPoint + 1) % count;
  if (count < 2) return 0;
  // Redraws until the index changes, so the same point is not chosen twice running. This ends only
  // because at least two points exist here.
  int next = destPoint;
  while (next == destPoint) next = Random::Range(0, count);
  return next;
}

void EnemyAI::ResetPatrol() {
  hasPlayedDetectSound = false;
  // Must be tested before playerIsDead is cleared below. The sight object is switched off here,
  // and the blind spell keeps SwitchPerception from waking it.
  if (playerIsDead) {
    if (sightObject) sightObject->SetActive(false);
    StartSequence(BlindSpell());
  }
  isAttacking = false;
  playerIsDead = false;
  playerDetected = false;
  patrolReset = false;
  isSeeking = false;
  if (agent) {
    agent->speed = walkSpeed;
    agent->stoppingDistance = kArrivalDistance;
  }
  RequestAnimation(AnimState::Walk);
  if (enemyType == kPatrolling && !patrolPoints.empty()) {
    HeadForWaypoint();
    RequestAnimation(AnimState::Walk);
  } else {
    // Standing soldiers, and patrollers without waypoints, walk back to where they started.
    SetDestination(defaultPos, false);
  }
}

Sequence EnemyAI::BlindSpell() {
  enemyRetreating = true;
  co_await Wait(kBlindSeconds);
  // Wakes the radar even if the player is far away; SwitchPerception puts it back to sleep on a
  // following frame.
  if (sightObject) sightObject->SetActive(true);
  enemyRetreating = false;
}

Sequence EnemyAI::ShootingSequence() {
  // Held for the whole delay so that ChaseAndAttack does not queue a shot every frame. Once it
  // drops, the next shot can be scheduled, giving one every 2 to 3.5 seconds or so.
  hasFiredOne = true;
  co_await Wait(Random::Range(kFirstShotEarliest, kFirstShotLatest));
  // Tested again because the level may have stopped during the wait; the flags below are released
  // regardless.
  if (Variables::GameStart) {
    if (gunfireSound && !hasPlayedShootingSound && mSource) {
      mSource->PlayOneShot(gunfireSound);
      hasPlayedShootingSound = true;
    }
    if (_EnemyScripts) _EnemyScripts->BulletFire();
  }
  hasFiredOne = false;
  hasPlayedShootingSound = false;
}

// The source is silenced first, so the death sound is not cut off with the rest.
void EnemyAI::Die() {
  hasKilledEnemy = true;
  if (mSource) {
    mSource->Stop();
    if (enemyDeathSound) mSource->PlayOneShot(enemyDeathSound);
  }
  // With a death animation the body stays in the scene and no items are spawned.
  if (hasDeathAnim && !deathAnimations.empty()) {
    RequestAnimation(AnimState::Death);
    return;
  }
  const Vector3 where = transform().position();
  Transform* root = transform().parent();
  // Destroying the root removes the whole enemy, including its waypoints. Without a parent only
  // this object goes.
  Object::Destroy(root ? root->gameObject() : gameObject());
  for (const Template* item : deathSpawnItems) {
    // Empty entries are skipped. The items are created apart from the root, so they outlast the
    // soldier, and TimedDestroy is added to each.
    if (!item) continue;
    Instantiate(*item, where, Quaternion::identity()).AddComponent<TimedDestroy>();
  }
}

void EnemyAI::RequestAnimation(AnimState state) {
  if (!animator) return;
  // The state's number is used as an index, so the name lists below must keep the order of
  // AnimState: idle, walk, run, aim, shoot, death.
  const auto chosen = static_cast<std::size_t>(state);
  switch (triggerType) {
    case MechanimTriggerType::Trigger:
      SetOneClearOthers({&idleAnimTrigger, &walkAnimTrigger, &runAnimTrigger, &aimAnimTrigger, &shootAnimTrigger,
                         &deathAnimTrigger},
                        chosen, [this](const std::string& name, bool on) {
                          if (on)
                            animator->SetTrigger(name);
                          else
                            animator->ResetTrigger(name);
                        });
      return;
    case MechanimTriggerType::Bool:
      SetOneClearOthers({&idleBoolParam, &walkBoolParam, &runBoolParam, &aimBoolParam, &shootBoolParam,
                         &deathBoolParam},
                        chosen, [this](const std::string& name, bool on) { animator->SetBool(name, on); });
      return;
    case MechanimTriggerType::Int: {
      const std::array<const IntTrigger*, kAnimStates> ints{&idleAnimInt,  &walkAnimInt,  &runAnimInt,
                                                            &aimAnimInt,   &shootAnimInt, &deathAnimInt};
      // Only the chosen state's integer is written; parameters under other names keep their
      // values.
      if (!ints[chosen]->triggerName.empty()) animator->SetInteger(ints[chosen]->triggerName, ints[chosen]->intValue);
      return;
    }
  }
}

void EnemyAI::setPlayerDetected() { playerDetected = true; }
void EnemyAI::setPlayerNotDetected() { playerDetected = false; }
void EnemyAI::setResetPatrolBool() { patrolReset = true; }
// Death is not handled here but by the next OnFrame. From a health of 100, hits of 25 reach zero
// at the fourth.
void EnemyAI::enemyTakeDamage() { currentEnemyHealth -= ammountOfEnemyDamage; }
// Skips the checks for detection, range and a shot already pending, but keeps the usual delay and
// the GameStart test.
void EnemyAI::attackFromElsewhere() { StartSequence(ShootingSequence()); }

}  // namespace Brindo::Zelmar::Enemy

REFLECT_TYPE_NAMED(Brindo::Zelmar::Enemy::EnemyAI, "Brindo.Zelmar.Enemy.EnemyAI") {
  using E = Brindo::Zelmar::Enemy::EnemyAI;
  // Registered names are plain strings, so renaming a member here leaves its registered name
  // unchanged. Running state such as isWaiting and destPoint is registered along with the
  // settings, but path_to_player_ is not.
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
