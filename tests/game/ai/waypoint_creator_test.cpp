// The authoring aid's new waypoints: where they go and what they are.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/ai/waypoint/WaypointCreator.h"
#include "enemies/ai/waypoint/WaypointIdentifier.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "support/context_world.h"

namespace {

using Brindo::Zelmar::Waypoint::WaypointCreator;
using Brindo::Zelmar::Waypoint::WaypointIdentifier;

class WaypointCreatorTest : public testing_support::ContextWorld {
 protected:
  WaypointCreatorTest() {
    context.WithPhysics();
    FailOnProblems();
  }
};

TEST_F(WaypointCreatorTest, NewWaypointsLieInTheSquareAQuarterOfTheHeightUp) {
  GameObject& enemy = GameObject::Create("Enemy");
  // The enemy stands away from the origin so that a mix-up of world and local coordinates would
  // show: an x of 10 added to a point would break the limit of 5.
  enemy.transform().setPosition({10.0f, 0.0f, -4.0f});
  enemy.transform().setLocalScale({1.0f, 1.8f, 1.0f});
  WaypointCreator& creator = GameObject::Create("Tools").AddComponent<WaypointCreator>();
  constexpr int kCount = 200;
  // Each extreme starts at the opposite end of the range, so the first point already replaces it.
  float lowestX = 5.0f, highestX = -5.0f, lowestZ = 5.0f, highestZ = -5.0f;
  for (int i = 0; i < kCount; ++i) creator.CreateNewWaypoint(&enemy);
  ASSERT_EQ(enemy.transform().childCount(), kCount);
  for (int i = 0; i < kCount; ++i) {
    const Transform& point = *enemy.transform().GetChild(i);
    const Vector3 at = point.localPosition();
    EXPECT_LE(std::abs(at.x), 5.0f);
    EXPECT_LE(std::abs(at.z), 5.0f);
    // A quarter of the enemy's vertical scale, 1.8 / 4 = 0.45, taken as a local position and not
    // scaled again.
    EXPECT_FLOAT_EQ(at.y, 0.45f);
    lowestX = std::min(lowestX, at.x);
    highestX = std::max(highestX, at.x);
    lowestZ = std::min(lowestZ, at.z);
    highestZ = std::max(highestZ, at.z);
  }
  // The points are random, so the spread is checked loosely. If they are even over 10 m, the
  // chance that all 200 miss the last metre on one side is 0.9 to the power 200, less than one in
  // a billion.
  EXPECT_LT(lowestX, -4.0f);
  EXPECT_GT(highestX, 4.0f);
  EXPECT_LT(lowestZ, -4.0f);
  EXPECT_GT(highestZ, 4.0f);
}

TEST_F(WaypointCreatorTest, ANewWaypointIsAYellowTriggerSphereMarkedAsWaypoint) {
  GameObject& enemy = GameObject::Create("Enemy");
  GameObject::Create("Tools").AddComponent<WaypointCreator>().CreateNewWaypoint(&enemy);
  ASSERT_EQ(enemy.transform().childCount(), 1);
  GameObject& point = enemy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(point.name(), "waypoint");
  EXPECT_EQ(point.transform().localScale(), Vector3::one() * 0.2f);
  ASSERT_NE(point.GetComponent<MeshRenderer>(), nullptr);
  // Compares pointers, so the waypoint must use the shared sphere mesh and not a copy.
  EXPECT_EQ(point.GetComponent<MeshRenderer>()->mesh, Mesh::Find("Sphere"));
  const Material* material = point.GetComponent<Renderer>()->sharedMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shaderName(), "Standard");
  EXPECT_FLOAT_EQ(material->color().r, 1.0f);
  EXPECT_FLOAT_EQ(material->color().g, 235.0f / 255.0f);
  EXPECT_FLOAT_EQ(material->color().b, 4.0f / 255.0f);
  EXPECT_FLOAT_EQ(material->color().a, 1.0f);
  ASSERT_NE(point.GetComponent<SphereCollider>(), nullptr);
  // As a trigger the sphere reports contacts without blocking whatever walks through it.
  EXPECT_TRUE(point.GetComponent<SphereCollider>()->isTrigger());
  EXPECT_NE(point.GetComponent<WaypointIdentifier>(), nullptr);
}

}  // namespace
