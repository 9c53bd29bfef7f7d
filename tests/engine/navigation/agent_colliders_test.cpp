// A walker's own colliders (a soldier's hit boxes under its agent) are no
// part of the mesh: they move with it, so the place it stood when the mesh
// was built is no hole. A box that stands still is one.
#include <cmath>

#include "navigation_world.h"

namespace navtest {
namespace {

// A 10 m floor; a body 0.5 m wide and 1.8 m tall stands at (-3, 0, 0), either
// under an agent or on its own.
class AgentCollidersTest : public ::testing::Test, protected NavigationWorld {
 protected:
  AgentCollidersTest() { Floor(10.0f); }

  static void Body(GameObject& holder) {
    GameObject& body = GameObject::Create("Body");
    body.transform().SetParent(&holder.transform(), false);
    body.transform().setLocalPosition({0.0f, 0.9f, 0.0f});
    body.AddComponent<BoxCollider>().setSize({0.5f, 1.8f, 0.5f});
  }

  static float Horizontal(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  const Vector3 stand{-3.0f, 0.0f, 0.0f};
};

TEST_F(AgentCollidersTest, AnAgentsOwnBodyLeavesNoHoleWhereItStands) {
  NavMeshAgent& soldier = Agent("Soldier", stand);
  Body(soldier.gameObject());
  Frames(1);

  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(stand, hit, 1.0f));
  EXPECT_LT(Horizontal(hit.position, stand), 0.05f);
  EXPECT_LT(Horizontal(soldier.transform().position(), stand), 0.05f) << "it stays where it was placed";

  NavMeshAgent& walker = Agent("Walker", {-6.0f, 0.0f, 0.0f});
  soldier.SetDestination({-3.0f, 0.0f, 6.0f});
  Frames(1);
  ASSERT_TRUE(walker.SetDestination(stand));
  Frames(1);
  EXPECT_NEAR(walker.remainingDistance(), 3.0f, 0.1f) << "straight to where the soldier stood";
}

TEST_F(AgentCollidersTest, TheSameBodyWithoutAnAgentIsAnObstacle) {
  Body(GameObject::Create("Statue"));
  GameObject::Find("Statue")->transform().setPosition(stand);
  Frames(1);

  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(stand, hit, 2.0f));
  EXPECT_GT(Horizontal(hit.position, stand), 0.5f) << "the box, grown by the agent's radius, is cut out";
}

}  // namespace
}  // namespace navtest
