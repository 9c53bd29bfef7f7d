#pragma once
// The soldier's eyes and ears: an invisible trigger cube under the soldier
// that looks for the player in a cone and listens for the player's sounds,
// and tells the soldier's EnemyAI what it found.
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/physics_neighbourhood.h"

namespace Brindo::Zelmar::Enemy {

class AIData;
class EnemyAI;

class EnemyRadar : public Component {
 public:
  Handle<GameObject> lookAtPos;
  Handle<GameObject> targetObject;
  Handle<GameObject> returnedObject;
  std::vector<Handle<GameObject>> seenObjects;
  Vector3 offset;
  RaycastHit hit;
  std::string targetTag;
  float hearingRadius = 0.0f;
  float audibilityThreshold = 0.0f;
  float viewAngle = 0.0f;
  float sightDistance = 0.0f;
  bool isClearing = false;
  bool hearingIsOn = false;
  bool drawRays = false;
  bool drawVisionCone = false;
  bool drawHearingRadius = false;
  bool drawOverlapSphere = false;
  bool playerSeen = false;
  Handle<AIData> info;

  // Records what the rays into the cone strike first.
  void whatIsInSight(Transform& transform, float fieldOfViewAngle, float viewDistance);
  // Sets the soldier's isSeeking from what is inside the hearing sphere.
  void canHear(Transform& transform, float threshold, float radius);

 protected:
  void OnEnabled() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  EnemyAI* soldier();
  Sequence ClearSeenObjects();

  // Sight asks about the same few metres many times each frame.
  PhysicsNeighbourhood around_;
  std::vector<Collider*> near_;
  std::vector<AudioSource*> sources_;
  Handle<EnemyAI> soldier_;
  const Transform* soldier_parent_ = nullptr;  // where soldier_ was looked up
};

}  // namespace Brindo::Zelmar::Enemy
