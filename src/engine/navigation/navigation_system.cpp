/*
 * Owns the mesh, query and crowd of the current scene and moves the registered agents through
 * them. EnsureMesh rebuilds all three when the world's scene generation changes, and the calls
 * that need a mesh go through it first. Each frame Update lets agents join the crowd, has Steer
 * plan and ask for a velocity, steps the crowd once, and has Follow copy the result back to the
 * transforms. An agent's NavAgentState carries its path between these steps, and a negative
 * crowd_index there means it is not in the crowd.
 */
#include "engine/navigation/navigation_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/services.h"
#include "engine/base/trace.h"
#include "engine/core/world.h"
#include "engine/navigation/static_geometry.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/transform.h"

namespace engine {

namespace {

// Agents beyond this number get no place in the crowd; they stay registered and Update tries them
// again each frame.
constexpr int kMaxAgents = 128;
constexpr int kMaxCorners = NavAgentState::kMaxCorners;
// A path search that uses up these nodes ends in a partial path.
constexpr int kMaxQueryNodes = 2048;
// How far from the mesh a destination or an agent may be and still be placed.
constexpr float kPlacementReach = 8.0f;
// A destination this near the end of the path walked moves that end along the
// mesh, at once: a chase that sets its target every frame keeps its path and
// is never pending.
constexpr float kNearbyEnd = 1.0f;
// One millimetre, the slack for comparing ends that Detour has moved across the mesh.
constexpr float kSameEnd = 1e-3f;
// An acceleration the crowd reaches any velocity with in one frame.
constexpr float kCrowdAcceleration = 1e6f;
// Sizes the crowd's neighbour grid and how far it looks for the mesh under an
// agent; a wider agent still keeps others its own radius away.
constexpr float kWidestAgentRadius = 1.0f;
// The crowd has cancelled a velocity when it keeps less than this share of it.
constexpr float kCancelledShare = 0.1f;

// Detour takes points as three floats in a row, so this relies on y and z following x directly in
// Vector3.
const float* Raw(const Vector3& v) { return &v.x; }
Vector3 FromRaw(const float* v) { return {v[0], v[1], v[2]}; }
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Negative fields are clamped to zero because code can set them without the checks made on loaded
// content. The ranges grow with the agent: a radius of 0.5 looks for neighbours within 6 metres.
dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent) {
  dtCrowdAgentParams params{};
  params.radius = std::max(agent.radius, 0.0f);
  params.height = std::max(agent.height, 0.0f);
  params.maxAcceleration = std::max(agent.acceleration, 0.0f);
  params.maxSpeed = std::max(agent.speed, 0.0f);
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  // Slot 0 is the one EnsureMesh fills from AvoidanceParams.
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  return params;
}

// The sample velocities Detour's own demo uses for its best avoidance.
dtObstacleAvoidanceParams AvoidanceParams() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 7;
  p.adaptiveRings = 3;
  p.adaptiveDepth = 3;
  return p;
}

}  // namespace

NavigationSystem& NavigationSystem::Get() { return Services::Current().Get<NavigationSystem>(); }

void NavigationSystem::Configure(World& world, const NavigationSettings& settings,
                                 const std::filesystem::path& cache_folder) {
  // The indices belong to the crowd dropped below. The agents stay registered and join the next
  // crowd when its mesh is made.
  for (NavMeshAgent* agent : agents_) agent->engineState().crowd_index = -1;
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  world_ = &world;
  settings_ = settings;
  cache_ = NavMeshCache(cache_folder);
  meshes_built_ = meshes_cached_ = 0;
  // Set so that the next EnsureMesh builds, even if the new world's generation equals the old
  // one's.
  built_generation_ = -1;
}

NavMeshPtr NavigationSystem::MakeMesh() {
  const TriangleSoup soup = CollectStaticGeometry(*world_);
  if (soup.triangleCount() == 0) return nullptr;
  const std::uint64_t key = NavMeshKey(soup, settings_);
  if (const auto cached = cache_.Load(key)) {
    // Cached bytes that Detour refuses fall through to a fresh build, whose data is stored under
    // the same key.
    if (NavMeshPtr mesh = NavMeshFromData(*cached)) {
      ++meshes_cached_;
      trace::Emit("navmesh", {{"source", "cache"}, {"triangles", soup.triangleCount()}});
      return mesh;
    }
  }
  const std::vector<unsigned char> data = BuildNavMeshData(soup, settings_);
  NavMeshPtr mesh = NavMeshFromData(data);
  if (!mesh) return nullptr;
  ++meshes_built_;
  trace::Emit("navmesh", {{"source", "built"}, {"triangles", soup.triangleCount()}});
  // Reached only with a mesh Detour has accepted, so an empty or refused build is not stored.
  cache_.Store(key, data);
  return mesh;
}

bool NavigationSystem::EnsureMesh() {
  if (!world_) return false;
  // A scene without a mesh is remembered too: mesh_ stays null and the answer is false until the
  // generation changes, with no new build for each call.
  if (built_generation_ == world_->sceneGeneration()) return mesh_ != nullptr;
  for (NavMeshAgent* agent : agents_) agent->engineState().crowd_index = -1;
  // Crowd and query point into the mesh, so they go before it is replaced.
  crowd_.reset();
  query_.reset();
  // Must be set before the agents join below: Join calls Nearest, which calls EnsureMesh again,
  // and this makes that inner call return at once.
  built_generation_ = world_->sceneGeneration();
  mesh_edges_.clear();
  mesh_ = MakeMesh();
  if (!mesh_) return false;
  query_.reset(dtAllocNavMeshQuery());
  crowd_.reset(dtAllocCrowd());
  if (dtStatusFailed(query_->init(mesh_.get(), kMaxQueryNodes)) ||
      !crowd_->init(kMaxAgents, kWidestAgentRadius, mesh_.get())) {
    // All three are dropped together, so a non-null mesh_ means that query and crowd are ready as
    // well.
    crowd_.reset();
    query_.reset();
    mesh_.reset();
    return false;
  }
  const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
  for (NavMeshAgent* agent : agents_) Join(*agent);
  return true;
}

std::optional<MeshPoint> NavigationSystem::Nearest(Vector3 source, Vector3 half_extents) {
  if (!EnsureMesh()) return std::nullopt;
  MeshPoint point;
  float nearest[3];
  // Detour reports success even when the box holds no polygon, and then leaves the reference at 0.
  if (dtStatusFailed(query_->findNearestPoly(Raw(source), Raw(half_extents), &filter_, &point.polygon, nearest)) ||
      point.polygon == 0)
    return std::nullopt;
  point.position = FromRaw(nearest);
  return point;
}

bool NavigationSystem::Walking(const NavMeshAgent& agent) const {
  return std::find(agents_.begin(), agents_.end(), &agent) != agents_.end();
}

void NavigationSystem::Add(NavMeshAgent& agent) {
  if (Walking(agent)) return;
  agents_.push_back(&agent);
  // During a scene's load the rest of its colliders may not be in yet: the
  // mesh waits for the first frame or query.
  if (crowd_ && world_ && built_generation_ == world_->sceneGeneration()) Join(agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
  auto it = std::find(agents_.begin(), agents_.end(), &agent);
  if (it == agents_.end()) return;
  Leave(agent);
  agents_.erase(it);
}

// Snaps the agent to the mesh point nearest its transform and adds it to the crowd. If there is no
// mesh point in reach or the crowd is full, crowd_index stays negative and the transform is left
// alone.
void NavigationSystem::Join(NavMeshAgent& agent) {
  NavAgentState& state = agent.engineState();
  const auto point = Nearest(agent.transform().position(), Vector3::one() * kPlacementReach);
  if (!point) return;
  const dtCrowdAgentParams params = ParamsFor(agent);
  state.crowd_index = crowd_->addAgent(Raw(point->position), &params);
  if (state.crowd_index < 0) return;
  // The corridor must start on the agent's own polygon, as Plan searches from its first one.
  state.corridor.reset(point->polygon, Raw(point->position));
  // The path started elsewhere, perhaps on an older mesh: plan it again.
  if (state.has_path) state.pending = true;
  state.has_path = false;
  state.velocity = Vector3::zero();
  agent.transform().setPosition(point->position);
}

void NavigationSystem::Leave(NavMeshAgent& agent) {
  NavAgentState& state = agent.engineState();
  // After a rebuild the crowd may be gone or the index already cleared, and then only the state is
  // reset.
  if (crowd_ && state.crowd_index >= 0) crowd_->removeAgent(state.crowd_index);
  state.crowd_index = -1;
  state.velocity = Vector3::zero();
}

bool NavigationSystem::SetDestination(NavMeshAgent& agent, Vector3 target) {
  if (!EnsureMesh()) return false;
  // Joining here lets an agent take a destination before its first Update.
  if (agent.engineState().crowd_index < 0 && Walking(agent)) Join(agent);
  // Only an agent on the mesh plans.
  if (agent.engineState().crowd_index < 0) return false;
  const auto point = Nearest(target, Vector3::one() * kPlacementReach);
  if (!point) return false;
  NavAgentState& state = agent.engineState();
  // The point on the mesh is kept, not the target asked for, so destination() can differ from what
  // the caller passed.
  state.destination = point->position;
  // If the current path's end could not be moved, the agent is pending until Steer plans in the
  // next Update.
  state.pending = !MoveEnd(state, point->position);
  return true;
}

// Spares a search when the target shifts a little: an end 0.6 metres from the old one stretches
// the corridor, one 1.5 metres away needs a new plan.
bool NavigationSystem::MoveEnd(NavAgentState& state, Vector3 end) {
  if (state.pending || !state.has_path) return false;
  const Vector3 reached = FromRaw(state.corridor.getTarget());
  // Only a path that reaches its end follows it; a partial one plans afresh.
  // (Detour moves the end across the mesh's surface, heights aside.)
  if (Flat(reached - state.planned_end).magnitude() > kSameEnd || Vector3::Distance(reached, end) > kNearbyEnd)
    return false;
  // A move that falls short leaves the corridor to the plan that replaces it.
  if (!state.corridor.moveTargetPosition(Raw(end), query_.get(), &filter_) ||
      Flat(FromRaw(state.corridor.getTarget()) - end).magnitude() > kSameEnd)
    return false;
  state.planned_end = FromRaw(state.corridor.getTarget());
  MeasureRemaining(state);
  return true;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, Vector3 position) {
  const auto point = Nearest(position, Vector3::one() * kPlacementReach);
  if (!point) return false;
  NavAgentState& state = agent.engineState();
  // The plan is cleared before Join, which would otherwise turn an existing path into a pending
  // one and send the agent off again from its new place.
  state.pending = false;
  state.has_path = false;
  state.steering = Vector3::zero();
  // Set before Join, which reads the transform to find where the agent enters the crowd.
  agent.transform().setPosition(point->position);
  Leave(agent);
  if (Walking(agent)) Join(agent);
  return true;
}

void NavigationSystem::Plan(NavAgentState& state) {
  // Both flags fall first, so a failed search leaves the agent standing with an infinite remaining
  // distance, and it is not repeated every frame.
  state.pending = false;
  state.has_path = false;
  const dtPolyRef start = state.corridor.getFirstPoly();
  const auto end = Nearest(state.destination, Vector3::one() * kPlacementReach);
  dtPolyRef path[NavAgentState::kMaxPath];
  int count = 0;
  if (!end || dtStatusFailed(query_->findPath(start, end->polygon, state.corridor.getPos(), Raw(end->position),
                                              &filter_, path, &count, NavAgentState::kMaxPath)) ||
      count == 0) {
    state.remaining = Math::Infinity;
    return;
  }
  // A partial path ends at the reachable point nearest the destination.
  Vector3 reached = end->position;
  if (path[count - 1] != end->polygon) {
    float closest[3];
    query_->closestPointOnPoly(path[count - 1], Raw(end->position), closest, nullptr);
    reached = FromRaw(closest);
  }
  state.corridor.setCorridor(Raw(reached), path, count);
  // This is the end that was wanted, not the one reached. On a partial path the two differ, which
  // is how MoveEnd recognises one.
  state.planned_end = end->position;
  state.has_path = true;
  MeasureRemaining(state);
}

// Refreshes corners, steering and remaining distance from the corridor's present position. Corners
// 3 and then 4 metres on give 7, but only if the last one is the path's end. When more corners
// follow than fit, the length is unknown and counts as infinite.
void NavigationSystem::MeasureRemaining(NavAgentState& state) {
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  const int count = state.corridor.findCorners(corners, flags, polys, kMaxCorners, query_.get(), &filter_);
  Vector3 from = FromRaw(state.corridor.getPos());
  state.steering = Vector3::zero();
  bool steering_found = false;
  float distance = 0.0f;
  state.corner_count = count;
  for (int i = 0; i < count; ++i) {
    const Vector3 corner = FromRaw(&corners[i * 3]);
    state.corners[i] = corner;
    // A corner practically underfoot has no usable direction, so the first leg longer than 0.1
    // millimetres on the ground plane sets the steering.
    if (!steering_found && Flat(corner - from).sqrMagnitude() > 1e-8f) {
      state.steering = Flat(corner - from).normalized();
      steering_found = true;
    }
    distance += Vector3::Distance(from, corner);
    from = corner;
  }
  const bool end_known = count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END);
  state.remaining = end_known ? distance : Math::Infinity;
}

// Turns the path into the velocity the agent asks of the crowd. The speed is zero without a path,
// while stopped, or within the stopping distance.
void NavigationSystem::Steer(NavMeshAgent& agent, float delta_time) {
  NavAgentState& state = agent.engineState();
  if (state.pending) Plan(state);
  float speed = 0.0f;
  if (state.has_path && !agent.isStopped) {
    const float to_stop = state.remaining - std::max(agent.stoppingDistance, 0.0f);
    if (to_stop > 0.0f) {
      speed = std::max(agent.speed, 0.0f);
      // The highest speed from which the agent can still brake to rest in the distance left:
      // acceleration 8 with 1 metre to go allows 4 metres a second. An infinite distance needs no
      // braking yet.
      if (agent.autoBraking && std::isfinite(to_stop))
        speed = std::min(speed, std::sqrt(2.0f * std::max(agent.acceleration, 0.0f) * to_stop));
      // Never past the end in one frame, braking or not.
      speed = std::min(speed, to_stop / delta_time);
    }
  }
  // The crowd avoids others around the velocity the agent wants, and speeds
  // up and turns under the agent's acceleration; a stop at the end of the
  // path (already braked for, or without braking) is at once.
  const float acceleration = std::max(agent.acceleration, 0.0f);
  const Vector3 wanted = state.steering * speed;
  // True when the wanted speed lies below what the agent's own acceleration can reach this frame.
  // At 4 metres a second, with acceleration 8 and a frame of 0.02 seconds, that is anything under
  // 3.84. An agent halted by isStopped is left out and slows down gradually.
  const bool stops_at_once = !agent.isStopped && speed < state.velocity.magnitude() - acceleration * delta_time;
  dtCrowdAgentParams params = ParamsFor(agent);
  params.maxAcceleration = stops_at_once ? kCrowdAcceleration : acceleration;
  if (state.steering_unaided && Flat(agent.transform().position() - state.stalled_at).magnitude() > params.radius)
    state.steering_unaided = false;
  if (state.steering_unaided) params.updateFlags = 0;
  // Kept for Follow, which compares it with what the crowd made of the request.
  state.asked_speed = wanted.magnitude();
  crowd_->updateAgentParameters(state.crowd_index, &params);
  crowd_->requestMoveVelocity(state.crowd_index, Raw(wanted));
}

void NavigationSystem::Follow(NavMeshAgent& agent, float delta_time) {
  NavAgentState& state = agent.engineState();
  const dtCrowdAgent* moved = crowd_->getAgent(state.crowd_index);
  const Vector3 position = FromRaw(moved->npos);
  state.velocity = FromRaw(moved->vel);
  // nvel is the velocity after avoidance but before the acceleration limit, so an agent merely
  // starting slowly is not taken for a blocked one. Asked for 3.5, it counts as cancelled below
  // 0.35.
  if (state.asked_speed > 0.0f && Flat(FromRaw(moved->nvel)).magnitude() < kCancelledShare * state.asked_speed) {
    state.steering_unaided = true;
    state.stalled_at = position;
  }
  if (state.has_path) {
    // The crowd decides where the agent ends up; the corridor is drawn after it so that the
    // corners are measured from there.
    state.corridor.movePosition(Raw(position), query_.get(), &filter_);
    MeasureRemaining(state);
  } else {
    // Without a path the corridor still follows the crowd's polygon, so that a later Plan starts
    // where the agent stands.
    state.corridor.reset(moved->corridor.getFirstPoly(), moved->npos);
  }
  Transform& placement = agent.transform();
  placement.setPosition(position);
  const Vector3 heading = state.steering;
  // Steering is either a unit vector or zero, so 0.5 tells the two apart. An agent slower than a
  // millimetre a second keeps its rotation.
  if (Flat(state.velocity).sqrMagnitude() < 1e-6f || heading.sqrMagnitude() < 0.5f) return;
  const Vector3 facing = Flat(placement.rotation() * Vector3::forward());
  // Yaw is measured from z toward x, so a heading of (1, 0, 0) is 90 degrees. The agent turns
  // toward its path rather than its velocity, so being pushed aside does not swing it round.
  const float current = std::atan2(facing.x, facing.z) * Math::Rad2Deg;
  const float target = std::atan2(heading.x, heading.z) * Math::Rad2Deg;
  // At an angularSpeed of 120 and a frame of 0.02 seconds the turn is at most 2.4 degrees.
  const float yaw = Math::MoveTowardsAngle(current, target, std::max(agent.angularSpeed, 0.0f) * delta_time);
  placement.setRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
}

void NavigationSystem::Update(float delta_time) {
  // A zero delta must stop here because Steer divides by it. With no agents the mesh is not built
  // for the update's sake.
  if (agents_.empty() || delta_time <= 0.0f || !EnsureMesh()) return;
  for (NavMeshAgent* agent : agents_)
    if (agent->engineState().crowd_index < 0) Join(*agent);
  // Every agent must have asked for its velocity before the crowd steps, since the step moves them
  // all together and weighs them against each other.
  for (NavMeshAgent* agent : agents_)
    if (agent->engineState().crowd_index >= 0) Steer(*agent, delta_time);
  crowd_->update(delta_time, nullptr);
  for (NavMeshAgent* agent : agents_)
    if (agent->engineState().crowd_index >= 0) Follow(*agent, delta_time);
}

void NavigationSystem::DrawDebugLines() {
  if (!EnsureMesh()) return;
  // Gathered once for each mesh; EnsureMesh empties the list when the scene changes.
  if (mesh_edges_.empty()) mesh_edges_ = MeshEdges(*mesh_);
  DrawMeshEdges(mesh_edges_);
  for (const NavMeshAgent* agent : agents_) {
    const NavAgentState& state = agent->engineState();
    if (state.crowd_index >= 0 && state.has_path)
      DrawPath(agent->transform().position(), state.corners, state.corner_count);
  }
}

void AttachNavigation(World& world, const NavigationSettings& settings, const std::filesystem::path& cache_folder) {
  NavigationSystem::Get().Configure(world, settings, cache_folder);
  // The stage holds a reference to the world, so the world must outlive it. Lines are drawn after
  // the update and show this frame's paths.
  world.SetStage(Stage::Navigation, [&world] {
    NavigationSystem& navigation = NavigationSystem::Get();
    navigation.Update(world.clock().delta());
    if (Debug::drawing()) navigation.DrawDebugLines();
  });
}

}  // namespace engine
