#pragma once
// Navigation: agents that walk the scene's navigation mesh, built from its
// static colliders the first time something needs it after a scene loads.
//
//   auto& agent = gameObject().AddComponent<NavMeshAgent>();
//   agent.speed = 3.0f;                       // metres per second
//   agent.SetDestination(target);             // the nearest point on the mesh
//   if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance) Arrived();
//
// A destination is planned at the next navigation stage (after frame hooks and
// sequences), so pathPending() holds until then; one within a metre of the
// end of the path walked (a chase setting its target every frame) moves that
// end at once, so the path is not pending and remainingDistance() is current. The agent accelerates toward
// speed, turns its object at most angularSpeed degrees per second toward where
// it steers, keeps clear of other agents and stops within stoppingDistance of
// the path's end. remainingDistance() runs along the path's corners: 0 before
// the first path, the previous value while a new one is pending, infinity when
// the end is beyond the corners it knows. An agent walks only while enabled on
// an active object.
#include <memory>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {
struct NavAgentState;
}

class NavMeshAgent final : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;             // top speed, metres per second
  float acceleration = 8.0f;      // metres per second, per second
  float angularSpeed = 120.0f;    // degrees per second
  float stoppingDistance = 0.0f;  // metres short of the path's end
  // Slows down so as to stop at the end; without it the agent keeps full
  // speed to the end and stops there at once.
  bool autoBraking = true;
  // Stands where it is (braking as it would at the end), keeping its path.
  bool isStopped = false;
  // The agent's body, metres: other agents keep the sum of their radii away.
  // The mesh itself keeps walls the scene's agent radius away.
  float radius = 0.35f;
  float height = 1.8f;

  // The destination is the mesh point nearest `target`. False when there is
  // none near it, or the agent is not walking the mesh (off, or placed where
  // the mesh does not reach).
  bool SetDestination(Vector3 target);
  Vector3 destination() const;
  bool pathPending() const;
  bool hasPath() const;
  float remainingDistance() const;
  Vector3 velocity() const;
  // Moves at once to the mesh point nearest `position`, dropping the path
  // (an agent that is off stays off); false (nothing moves) when the mesh
  // has none near it.
  bool Warp(Vector3 position);
  void ResetPath();

  engine::NavAgentState& engineState() const { return *engine_state_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  std::unique_ptr<engine::NavAgentState> engine_state_;
};

struct NavMeshHit {
  Vector3 position;
  float distance = Math::Infinity;
  bool hit = false;
};

class NavMesh {
 public:
  // The mesh point nearest `source` within `maxDistance` metres.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
};
