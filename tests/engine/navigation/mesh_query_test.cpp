// Points on the mesh: destinations, samples and warps off the mesh land on its
// nearest point, on the mesh of the scene loaded last.
#include <cmath>

#include "navigation_world.h"
#include "support/case_names.h"

namespace navtest {
namespace {

// A 20 m floor with a 2 m high block in its middle; agents keep 0.5 m off edges.
class MeshQueryTest : public ::testing::Test, protected NavigationWorld {
 protected:
  // The floor spans -10 to 10, so its mesh ends at 9.5. The block spans -2 to 2 and cuts a hole
  // out to 2.5 on each side, while its top at y = 2 carries a mesh of its own. The expected points
  // below come from these numbers.
  MeshQueryTest() {
    Floor(10.0f);
    StaticBox("Block", {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
  }
};

struct NearestCase {
  std::string name;
  Vector3 target;
  Vector3 nearest;
};

class NearestPointTest : public MeshQueryTest, public ::testing::WithParamInterface<NearestCase> {};

// The destination is read back before any frame has run, so SetDestination itself must move the
// target onto the mesh. The walk then has to end at that snapped point and not at the one asked
// for.
TEST_P(NearestPointTest, DestinationIsTheNearestPointOnTheMesh) {
  NavMeshAgent& agent = Agent("Walker", {-8.0f, 0.0f, -8.0f});
  ASSERT_TRUE(agent.SetDestination(GetParam().target));
  const Vector3 d = agent.destination();
  const Vector3 want = GetParam().nearest;
  EXPECT_NEAR(d.x, want.x, 0.2f);
  EXPECT_NEAR(d.y, want.y, 0.15f);
  EXPECT_NEAR(d.z, want.z, 0.2f);
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }));
  EXPECT_LT(Vector3::Distance(agent.transform().position(), d), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, NearestPointTest,
    ::testing::Values(NearestCase{"OnTheFloor", {6.0f, 0.0f, 6.0f}, {6.0f, 0.0f, 6.0f}},
                      NearestCase{"InTheAir", {6.0f, 3.0f, -6.0f}, {6.0f, 0.0f, -6.0f}},
                      NearestCase{"PastTheFloorsEdge", {13.0f, 0.0f, 3.0f}, {9.5f, 0.0f, 3.0f}},
                      NearestCase{"InsideTheBlockNearItsSide", {1.2f, 0.0f, -1.7f}, {1.2f, 0.0f, -2.5f}}),
    testing_support::ByName{});

TEST_F(MeshQueryTest, RefusesADestinationFarFromTheMesh) {
  NavMeshAgent& agent = Agent("Walker", {-8.0f, 0.0f, -8.0f});
  EXPECT_FALSE(agent.SetDestination({0.0f, 40.0f, 0.0f}));
  EXPECT_FALSE(agent.pathPending());
}

TEST_F(MeshQueryTest, AnAgentOffTheMeshPlansNothing) {
  // The destination used here is a good one on the floor, so the refusal comes from where the
  // agent stands, 50 m above it.
  NavMeshAgent& agent = Agent("Stranded", {0.0f, 50.0f, 0.0f});
  EXPECT_FALSE(agent.SetDestination({6.0f, 0.0f, 6.0f}));
  Frames(10);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  // Ten frames must neither drop the agent nor pull it to the mesh.
  EXPECT_FLOAT_EQ(agent.transform().position().y, 50.0f);
}

struct SampleCase {
  std::string name;
  Vector3 source;
  float max_distance;
  bool hit;
  Vector3 position;
};

class SamplePositionTest : public MeshQueryTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePositionTest, FindsTheNearestPointWithinReach) {
  NavMeshHit hit;
  EXPECT_EQ(NavMesh::SamplePosition(GetParam().source, hit, GetParam().max_distance), GetParam().hit);
  // The return value and the flag in the result must agree. After a miss the test ends there,
  // since the position then has no expected value.
  EXPECT_EQ(hit.hit, GetParam().hit);
  if (!GetParam().hit) return;
  EXPECT_NEAR(hit.position.x, GetParam().position.x, 0.2f);
  EXPECT_NEAR(hit.position.y, GetParam().position.y, 0.15f);
  EXPECT_NEAR(hit.position.z, GetParam().position.z, 0.2f);
  // The distance runs in three dimensions from the source to the point found, so height counts
  // towards the reach.
  EXPECT_NEAR(hit.distance, Vector3::Distance(GetParam().source, hit.position), 1e-4f);
}

// Reach decides the cases: 3 m above the floor is beyond a reach of 2, whereas x = 11 is 1.5 m
// from the rim at 9.5 and is found. On the block the source at 2.5 is 0.5 m above the top, within
// its reach of 1.
INSTANTIATE_TEST_SUITE_P(
    Samples, SamplePositionTest,
    ::testing::Values(SampleCase{"AboveTheFloor", {5.0f, 1.0f, 5.0f}, 2.0f, true, {5.0f, 0.0f, 5.0f}},
                      SampleCase{"TooHighForItsReach", {5.0f, 3.0f, 5.0f}, 2.0f, false, {}},
                      SampleCase{"BesideTheFloor", {11.0f, 0.0f, 0.0f}, 2.0f, true, {9.5f, 0.0f, 0.0f}},
                      SampleCase{"OnTopOfTheBlock", {0.5f, 2.5f, 0.0f}, 1.0f, true, {0.5f, 2.0f, 0.0f}}),
    testing_support::ByName{});

TEST_F(MeshQueryTest, WarpMovesAtOnceAndDropsThePath) {
  NavMeshAgent& agent = Agent("Jumper", {-8.0f, 0.0f, -8.0f});
  agent.SetDestination({8.0f, 0.0f, 8.0f});
  // Twenty frames are a third of a second, far too short for this walk across the floor, so the
  // warp interrupts a path still being followed.
  Frames(20);
  ASSERT_TRUE(agent.hasPath());
  // The target hangs 1 m above the floor; the agent must land on the mesh beneath it, at y = 0.
  ASSERT_TRUE(agent.Warp({6.0f, 1.0f, -6.0f}));
  const Vector3 p = agent.transform().position();
  EXPECT_NEAR(p.x, 6.0f, 0.05f);
  EXPECT_NEAR(p.y, 0.0f, 0.15f);
  EXPECT_NEAR(p.z, -6.0f, 0.05f);
  EXPECT_FALSE(agent.hasPath());
  Frames(20);
  EXPECT_LT(Vector3::Distance(agent.transform().position(), p), 1e-4f) << "with no path it stands";
  // Dropping the path must not leave the agent stuck: a new destination is planned from the place
  // it was warped to.
  ASSERT_TRUE(agent.SetDestination({-6.0f, 0.0f, 6.0f}));
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }));
}

TEST_F(MeshQueryTest, WarpFarFromTheMeshLeavesTheAgentWhereItWas) {
  NavMeshAgent& agent = Agent("Jumper", {-8.0f, 0.0f, -8.0f});
  // One frame first, so that a small shift in the agent's first frame is not mistaken for an
  // effect of the refused warp.
  Frames(1);
  const Vector3 before = agent.transform().position();
  EXPECT_FALSE(agent.Warp({0.0f, 60.0f, 0.0f}));
  EXPECT_LT(Vector3::Distance(agent.transform().position(), before), 1e-5f);
}

// No floor is made up front, because the scenes bring their own.
class SceneMeshTest : public ::testing::Test, protected NavigationWorld {};

TEST_F(SceneMeshTest, EachLoadedSceneGetsTheMeshOfItsOwnColliders) {
  // Scene 0 has its floor round the origin, scene 1 round x = 100.
  world.SetBuildList({"Near", "Far"}, [this](engine::World&, int index) { Floor(5.0f, {index * 100.0f, 0.0f, 0.0f}); });
  world.LoadNow(0);
  NavMeshHit hit;
  // No frame runs between loading and sampling, so the query must already see the mesh of the new
  // scene. The floors cover -5 to 5 and 95 to 105, far beyond the 1 m reach from one to the other.
  EXPECT_TRUE(NavMesh::SamplePosition({0.0f, 0.5f, 0.0f}, hit, 1.0f));
  EXPECT_FALSE(NavMesh::SamplePosition({100.0f, 0.5f, 0.0f}, hit, 1.0f));
  world.LoadNow(1);
  EXPECT_FALSE(NavMesh::SamplePosition({0.0f, 0.5f, 0.0f}, hit, 1.0f));
  EXPECT_TRUE(NavMesh::SamplePosition({100.0f, 0.5f, 0.0f}, hit, 1.0f));
  world.LoadNow(1);  // the same scene again: a mesh of the fresh objects, to walk on
  NavMeshAgent& agent = Agent("Walker", {98.0f, 0.0f, 0.0f});
  ASSERT_TRUE(agent.SetDestination({102.0f, 0.0f, 0.0f}));
  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }));
  EXPECT_NEAR(agent.transform().position().x, 102.0f, 0.1f);
}

}  // namespace
}  // namespace navtest
