#pragma once
// The configuration of one AI soldier, on the enemy's root object. The
// behaviour and the perception read it live, so changes while the level runs
// take effect at once. It also finds the player, derives the retreat
// distance and publishes the delay that items spawned on death wait.
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/template.h"

namespace Brindo::Zelmar::Enemy {

enum class AnimationType : int { Mechanim = 0, Legacy = 1 };
enum class MechanimTriggerType : int { Trigger = 0, Bool = 1, Int = 2 };

// An integer parameter of the animator and the value that selects a state.
struct IntTrigger {
  IntTrigger() = default;
  IntTrigger(std::string name, int value) : triggerName(std::move(name)), intValue(value) {}

  std::string triggerName;
  int intValue = 0;
};

class AIData : public Component {
 public:
  enum class EnemyType : int { Patroling = 0, Standing = 1 };

  Handle<GameObject> player;
  float walkSpeed = 1.8f;
  float runSpeed = 3.5f;
  float maxPatrolWaitTime = 4.0f;
  float maxAttackDistance = 8.0f;
  float minAttackDistance = 4.0f;
  // Always sightDistance * 4/3, rewritten at wake-up and every frame.
  float retreatDistance = 0.0f;
  EnemyType enemyBehavior = EnemyType::Patroling;
  bool randomPatroler = false;
  float sightDistance = 12.0f;
  float viewAngle = 90.0f;
  bool canHear = true;
  float hearingRadius = 15.0f;
  float audibilityThreshold = 0.35f;
  AnimationType animationType = AnimationType::Mechanim;
  MechanimTriggerType triggerType = MechanimTriggerType::Trigger;
  bool enableCrossFade = true;
  std::string walkAnimTrigger = "isWalking";
  std::string runAnimTrigger = "isRunning";
  std::string aimAnimTrigger = "isAiming";
  std::string shootAnimTrigger = "isShooting";
  std::string idleAnimTrigger = "isIdle";
  std::string deathAnimTrigger = "isDead";
  std::string walkBoolParam = "isWalkingBool";
  std::string runBoolParam = "isRunningBool";
  std::string aimBoolParam = "isAimingBool";
  std::string shootBoolParam = "isShootingBool";
  std::string idleBoolParam = "isIdleBool";
  std::string deathBoolParam = "isDeadBool";
  IntTrigger walkAnimInt{"walk", 0};
  IntTrigger runAnimInt{"run", 1};
  IntTrigger aimAnimInt{"aim", 2};
  IntTrigger shootAnimInt{"shoot", 3};
  IntTrigger idleAnimInt{"idle", 4};
  IntTrigger deathAnimInt{"die", 5};
  std::vector<AnimationClip*> walkAnimations;
  std::vector<AnimationClip*> runAnimations;
  std::vector<AnimationClip*> aimAnimations;
  std::vector<AnimationClip*> shootAndAttackAnimations;
  std::vector<AnimationClip*> idleAnimations;
  // Non-empty is one of the two conditions for the death animation.
  std::vector<AnimationClip*> deathAnimations;
  float aiVolume = 0.6f;
  AudioClip* gunfireSound = nullptr;
  AudioClip* enemyAlertSound = nullptr;
  AudioClip* enemyDeathSound = nullptr;
  float enemyTakeDamageValue = 25.0f;
  // Carried only: the game's enemies hurt the player through their bullets.
  float playerTakeDamageValue = 10.0f;
  bool hasDeathAnim = false;
  std::vector<const Template*> deathSpawnItems;
  float delayBeforeDestroy = 3.0f;
  // Shared by every AIData: whichever wrote last (wake-up and every frame).
  static inline float delayB4Destroy = 0.0f;
  bool drawRays = true;
  bool drawVisionCone = true;
  bool drawHearingRadius = true;
  bool drawOverlapSphere = false;
  float switchOffRadarDistance = 30.0f;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  void FindPlayer();
  void DeriveSharedValues();
};

}  // namespace Brindo::Zelmar::Enemy

REFLECTED_ENUM_NAMED(Brindo::Zelmar::Enemy::AnimationType, "AnimationType");
REFLECTED_ENUM_NAMED(Brindo::Zelmar::Enemy::MechanimTriggerType, "MechanimTriggerType");
REFLECTED_ENUM_NAMED(Brindo::Zelmar::Enemy::AIData::EnemyType, "EnemyType");
REFLECTED_RECORD_NAMED(Brindo::Zelmar::Enemy::IntTrigger, "IntTrigger");
