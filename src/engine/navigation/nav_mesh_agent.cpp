/*
 * Passes the agent's calls on to the one NavigationSystem. Enabling registers the agent, and
 * disabling or destroying it takes it out again. The getters only read the NavAgentState that the
 * system writes, so between its calls and updates they repeat the last result.
 */
#include "engine/navigation/navigation_system.h"
#include "platform/navigation.h"

using engine::NavigationSystem;

NavMeshAgent::NavMeshAgent() : engine_state_(std::make_unique<engine::NavAgentState>()) {}

// The system holds plain pointers to its agents, so one must leave before its memory goes;
// removing it a second time does nothing.
NavMeshAgent::~NavMeshAgent() { NavigationSystem::Get().Remove(*this); }

void NavMeshAgent::OnEnabled() { NavigationSystem::Get().Add(*this); }
void NavMeshAgent::OnDisabled() { NavigationSystem::Get().Remove(*this); }

bool NavMeshAgent::SetDestination(Vector3 target) { return NavigationSystem::Get().SetDestination(*this, target); }
Vector3 NavMeshAgent::destination() const { return engine_state_->destination; }
bool NavMeshAgent::pathPending() const { return engine_state_->pending; }
bool NavMeshAgent::hasPath() const { return engine_state_->has_path; }
float NavMeshAgent::remainingDistance() const { return engine_state_->remaining; }
Vector3 NavMeshAgent::velocity() const { return engine_state_->velocity; }
bool NavMeshAgent::Warp(Vector3 position) { return NavigationSystem::Get().Warp(*this, position); }

void NavMeshAgent::ResetPath() {
  engine_state_->pending = false;
  engine_state_->has_path = false;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
  hit = NavMeshHit{};
  const auto point = NavigationSystem::Get().Nearest(source, Vector3::one() * maxDistance);
  // Nearest searches a box, whose corners lie farther out than maxDistance: with a limit of 1, a
  // point offset by (1, 1, 0) is in the box but 1.41 away, and is refused here.
  if (!point || Vector3::Distance(source, point->position) > maxDistance) return false;
  hit.position = point->position;
  hit.distance = Vector3::Distance(source, point->position);
  hit.hit = true;
  return true;
}
