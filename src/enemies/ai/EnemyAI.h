#pragma once
// The brain of an AI soldier, on the soldier object under the enemy root
// (which holds AIData and the waypoints). It patrols or stands guard, walks
// to what it hears, runs at what it sees, fires through the root's
// EnemyScripts from its own attack distance, gives up a chase that runs too
// far ahead, and goes blind for a while after the player's death. Its frame
// work runs only while Variables::GameStart; its timed sequences keep going.
#include <cstddef>
#include <string>
#include <vector>

#include "enemies/EnemyScripts.h"
#include "enemies/ai/AIData.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/sequence.h"
#include "platform/template.h"
#include "platform/transform.h"

namespace Brindo::Zelmar::Enemy {

class EnemyAI : public Component {
 public:
  std::vector<Handle<Transform>> patrolPoints;
  Handle<GameObject> player;
  AudioClip* gunfireSound = nullptr;
  AudioClip* enemyAlertSound = nullptr;
  AudioClip* enemyDeathSound = nullptr;
  float walkSpeed = 0.0f;
  float runSpeed = 0.0f;
  float maxPatrolWaitTime = 0.0f;
  float maxAttackDistance = 0.0f;
  float minAttackDistance = 0.0f;
  // 1 patrols, 2 stands.
  int enemyType = 0;
  Handle<NavMeshAgent> agent;
  Vector3 defaultPos;
  Vector3 enemySize;
  Vector3 playerSize;
  Vector3 positionToInvestigate;
  // Carried, never played.
  Handle<Animation> anim;
  Handle<Animator> animator;
  Handle<AudioSource> mSource;
  Handle<GameObject> playerLookAt;
  Handle<GameObject> sightObject;
  std::vector<const Template*> deathSpawnItems;
  int destPoint = 0;
  float distanceToAttackFrom = 0.0f;
  float ammountOfPlayerDamage = 0.0f;
  float ammountOfEnemyDamage = 0.0f;
  float switchOffRadarDistance = 0.0f;
  float retreatDistance = 0.0f;
  float delayBeforeDestroy = 0.0f;
  int difficulty = 0;
  bool hasFiredOne = false;
  bool isWaiting = false;
  bool isAttacking = false;
  bool hasDeathAnim = false;
  int waypointCount = 0;
  AnimationType animationType = AnimationType::Mechanim;
  MechanimTriggerType triggerType = MechanimTriggerType::Trigger;
  bool enableCrossFade = false;
  std::string walkAnimTrigger;
  std::string runAnimTrigger;
  std::string aimAnimTrigger;
  std::string shootAnimTrigger;
  std::string idleAnimTrigger;
  std::string deathAnimTrigger;
  std::string walkBoolParam;
  std::string runBoolParam;
  std::string aimBoolParam;
  std::string shootBoolParam;
  std::string idleBoolParam;
  std::string deathBoolParam;
  IntTrigger walkAnimInt;
  IntTrigger runAnimInt;
  IntTrigger aimAnimInt;
  IntTrigger shootAnimInt;
  IntTrigger idleAnimInt;
  IntTrigger deathAnimInt;
  std::vector<AnimationClip*> walkAnimations;
  std::vector<AnimationClip*> runAnimations;
  std::vector<AnimationClip*> aimAnimations;
  std::vector<AnimationClip*> shootAnimations;
  std::vector<AnimationClip*> idleAnimations;
  std::vector<AnimationClip*> deathAnimations;
  bool playerIsDead = false;
  // Seen: set by the radar, cleared here.
  bool playerDetected = false;
  bool patrolReset = false;
  // Heard: written by the radar.
  bool isSeeking = false;
  bool enemyRetreating = false;
  bool hasKilledEnemy = false;
  float currentPlayerHealth = 0.0f;
  float currentEnemyHealth = 100.0f;
  bool randomPatroler = false;
  bool hasPlayedDetectSound = false;
  bool hasPlayedShootingSound = false;
  Handle<EnemyScripts> _EnemyScripts;
  Handle<AIData> info;

  // Straight-line distance from the soldier to the player.
  float getDistanceToPlayer() const;
  // Starts the waypoint pause when there are waypoints.
  void GotoNextPoint();
  void setPlayerDetected();
  void setPlayerNotDetected();
  void setResetPatrolBool();
  void enemyTakeDamage();
  // Starts the shooting sequence.
  void attackFromElsewhere();

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  static constexpr int kPatrolling = 1;
  static constexpr int kStanding = 2;
  // In the order the six animator names are compared.
  enum class AnimState { Idle, Walk, Run, Aim, Shoot, Death };
  static constexpr std::size_t kAnimStates = 6;

  void CollectWaypoints();
  void CreateSightObject();
  void CreatePlayerLookAt();
  void CopyFrameConfiguration();
  void CopyStartConfiguration();
  void SwitchPerception();
  void ChaseAndAttack(bool pathToPlayerPlanned);
  void SetDestination(Vector3 target, bool toPlayer);
  // Sets the destination to the current waypoint and picks the next one.
  void HeadForWaypoint();
  int NextWaypoint() const;
  void ResetPatrol();
  void Die();
  void RequestAnimation(AnimState state);
  Sequence WaypointPause();
  Sequence BlindSpell();
  Sequence ShootingSequence();

  // The agent's latest destination is the player's position.
  bool path_to_player_ = false;
};

}  // namespace Brindo::Zelmar::Enemy
