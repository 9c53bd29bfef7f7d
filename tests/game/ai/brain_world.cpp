/*
 * Assembles AI soldiers in a small level with navigation and steps the game frame by frame for the
 * tests. A soldier is built while its root is inactive and is switched on once its data,
 * waypoints, agent and brain are in place. Shots are inferred from changes in the number of pooled
 * bullets in use, so the counting methods share one running baseline.
 */
#include "game/ai/brain_world.h"

#include <algorithm>
#include <cmath>

#include "enemies/ai/health/PlayerHealthManager.h"
#include "enemies/ai/waypoint/WaypointIdentifier.h"
#include "engine/navigation/navigation_system.h"
#include "level/Variables.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace braintest {

// Player health and GameStart are static and outlive a test, so each level starts by resetting
// them.
BrainWorld::BrainWorld() {
  context.WithNavigation(engine::NavigationSettings{});
  Brindo::Zelmar::HealthAndDamage::PlayerHealthManager::ResetHealth();
  Variables::GameStart = true;
}

// Undoes what a test may have left in the statics, such as a fight that was switched off.
BrainWorld::~BrainWorld() {
  Variables::GameStart = true;
  AIData::delayB4Destroy = 0.0f;
}

AISoldier BrainWorld::AI(Vector3 feet, const std::vector<Vector3>& waypoints,
                         const std::function<void(AIData&)>& configure) {
  AISoldier made;
  made.scripts = &Soldier("Enemy", feet);
  made.root = &made.scripts->gameObject();
  made.root->SetActive(false);  // the AI wakes when the soldier is complete, as from content
  made.data = &made.root->AddComponent<AIData>();
  if (configure) configure(*made.data);
  for (const Vector3& at : waypoints) {
    GameObject& point = GameObject::Create("waypoint");
    point.AddComponent<MeshRenderer>().mesh = Mesh::Find("Sphere");
    point.transform().SetParent(&made.root->transform(), false);
    // Set after parenting, so the given point holds as a world position wherever the root stands.
    point.transform().setPosition(at);
    point.transform().setLocalScale(Vector3::one() * 0.2f);
    point.AddComponent<SphereCollider>().setIsTrigger(true);
    point.AddComponent<Brindo::Zelmar::Waypoint::WaypointIdentifier>();
    made.waypoints.push_back(&point);
  }
  made.model = made.scripts->ChildObj.get();
  // Its hit colliders move with it: on a kinematic body they are no part of
  // the floor's navigation mesh.
  made.model->AddComponent<Rigidbody>().setIsKinematic(true);
  made.agent = &made.model->AddComponent<NavMeshAgent>();
  made.ai = &made.model->AddComponent<EnemyAI>();
  made.ai->_EnemyScripts = made.scripts;
  made.root->SetActive(true);
  return made;
}

GameObject& BrainWorld::StaticBox(const std::string& name, Vector3 center, Vector3 size) {
  GameObject& box = GameObject::Create(name);
  box.transform().setPosition(center);
  box.AddComponent<BoxCollider>().setSize(size);
  return box;
}

bool BrainWorld::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  // The default 30 s gives 1800 frames. The condition is first checked after a frame has run, not
  // on entry.
  const int frames = static_cast<int>(maxSeconds * 60.0);
  for (int i = 0; i < frames; ++i) {
    Frames(1);
    if (done()) return true;
  }
  return false;
}

// Going from 2 bullets in use to 3 counts as one shot. Falling from 3 to 1 counts as none and
// lowers the baseline, but a bullet returned in the same interval as a shot hides that shot.
int BrainWorld::NewShots() {
  const int in_use = InUse("EnemyBullet");
  const int fired = std::max(0, in_use - bullets_seen_);
  bullets_seen_ = in_use;
  return fired;
}

int BrainWorld::ShotsDuring(double seconds) {
  // Discards shots fired before the measured period by moving the baseline up to now.
  NewShots();
  int shots = 0;
  for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
    Frames(1);
    shots += NewShots();
  }
  return shots;
}

float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace braintest
