// The buffered queries the controller runs every step allocate nothing once
// the world has warmed up: neither our code nor Bullet's.
#include <array>

#include "allocation_counter.h"
#include "physics_test_support.h"

namespace physicstest {
namespace {

TEST_F(PhysicsTest, BufferedSweepsAndOverlapsAllocateNothingOnceWarm) {
  AllocationCounter allocations;
  Floor();
  for (int i = 0; i < 20; ++i) StaticBox("Box" + std::to_string(i), {i * 1.5f - 15, 0.5f, 2}, Vector3::one());
  GameObject& zone = StaticBox("Zone", {0, 1, 0}, {3, 3, 3});
  // The trigger surrounds the player, so the queries told to ignore triggers have one to filter
  // out while they are being counted.
  zone.GetComponent<Collider>()->setIsTrigger(true);
  GameObject& player = Object("Player", {0, 1, 0});
  CapsuleCollider& capsule = Add<CapsuleCollider>(player);
  Body(player).setConstraints(RigidbodyConstraints::FreezeRotation);
  Steps(10);

  // The buffers belong to the caller and have a fixed size of eight, so the queries need no list
  // of their own for results.
  std::array<RaycastHit, 8> hits;
  std::array<Collider*, 8> found{};
  int total = 0;
  const auto controller_queries = [&] {
    const Bounds b = capsule.bounds();
    total += Physics::SphereCastNonAlloc(b.center, b.extents.x - 0.01f, Vector3::down(), hits, 0.75f,
                                         Physics::AllLayers, QueryTriggerInteraction::Ignore);
    total += Physics::CapsuleCastNonAlloc(b.center + Vector3{0, 0.5f, 0}, b.center - Vector3{0, 0.5f, 0},
                                          0.5f, Vector3::forward(), hits, 2.0f, Physics::AllLayers,
                                          QueryTriggerInteraction::Ignore);
    total += Physics::OverlapSphereNonAlloc(b.center, 3.0f, found);
    RaycastHit hit;
    total += Physics::Raycast(b.center, Vector3::forward(), hit) ? 1 : 0;
  };
  // A first, uncounted round lets any buffers that are kept between queries grow to size. No step
  // runs before the counted round, so that one repeats the same queries on the same scene.
  controller_queries();
  EXPECT_EQ(allocations.During(controller_queries), 0);
  // Guards against an empty success: if the queries found nothing, zero allocations would prove
  // little. The total covers both rounds.
  EXPECT_GT(total, 0);
  EXPECT_GT(allocations.During([] { Physics::OverlapSphere(Vector3::zero(), 3.0f); }), 0)
      << "the counter sees the list the allocating variant returns";
}

}  // namespace
}  // namespace physicstest
