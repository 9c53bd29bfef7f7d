// The closed-form ray and sphere tests against Bullet's own GJK answers, on
// turned boxes, spheres and capsules: every ray or sphere the closed form
// answers must get Bullet's answer, and most must be answered.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include "engine/physics/primitive_queries.h"

namespace physicstest {
namespace {

using engine::PrimitiveRayHit;
using engine::RayAnswer;

struct ShapeCase {
  std::string name;
  std::shared_ptr<btConvexShape> shape;
};

std::shared_ptr<btConvexShape> Box() {
  auto box = std::make_shared<btBoxShape>(btVector3(1.0f, 0.5f, 2.0f));
  box->setMargin(0.04f);
  return box;
}

std::vector<ShapeCase> Shapes() {
  return {{"Box", Box()},
          {"Sphere", std::make_shared<btSphereShape>(0.7f)},
          {"CapsuleY", std::make_shared<btCapsuleShape>(0.3f, 1.2f)},
          {"CapsuleX", std::make_shared<btCapsuleShapeX>(0.4f, 1.0f)},
          {"CapsuleZ", std::make_shared<btCapsuleShapeZ>(0.25f, 2.0f)}};
}

class PrimitiveQueriesTest : public ::testing::TestWithParam<ShapeCase> {
 protected:
  PrimitiveQueriesTest() {
    pose_.setOrigin(btVector3(1.0f, -2.0f, 0.5f));
    pose_.setRotation(btQuaternion(btVector3(0.3f, 1.0f, -0.2f).normalized(), 0.8f));
    object_.setCollisionShape(GetParam().shape.get());
    object_.setWorldTransform(pose_);
  }

  // A point around the shape, some inside it.
  btVector3 Around(std::mt19937& random) {
    std::uniform_real_distribution<float> spread(-3.0f, 3.0f);
    return pose_(btVector3(spread(random), spread(random), spread(random)));
  }

  btCollisionWorld::ClosestRayResultCallback BulletRay(const btVector3& from, const btVector3& to) {
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    result.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btTransform start = btTransform::getIdentity(), end = btTransform::getIdentity();
    start.setOrigin(from);
    end.setOrigin(to);
    btCollisionWorld::rayTestSingle(start, end, &object_, object_.getCollisionShape(), pose_, result);
    return result;
  }

  btTransform pose_ = btTransform::getIdentity();
  btCollisionObject object_;
};

TEST_P(PrimitiveQueriesTest, RaysGetBulletsAnswer) {
  std::mt19937 random(3);
  int answered = 0, hits = 0;
  constexpr int kRays = 3000;
  for (int i = 0; i < kRays; ++i) {
    const btVector3 from = Around(random), to = Around(random);
    PrimitiveRayHit hit{};
    const RayAnswer answer = engine::RayPrimitive(*GetParam().shape, pose_, from, to, hit);
    if (answer == RayAnswer::AskBullet) continue;
    ++answered;
    const auto bullet = BulletRay(from, to);
    if (answer == RayAnswer::Miss) {
      // Bullet's cast meets a shape the ray starts inside, or one it passes
      // within a millimetre of: a ray never sees the first, and the second
      // is a graze either way.
      if (bullet.hasHit() && !*engine::SphereTouches(*GetParam().shape, pose_, from, 0.0f)) {
        EXPECT_TRUE(*engine::SphereTouches(*GetParam().shape, pose_, bullet.m_hitPointWorld, 2e-3f)) << "ray " << i;
      }
      continue;
    }
    ++hits;
    ASSERT_TRUE(bullet.hasHit()) << "ray " << i;
    // Bullet's cast stops within a millimetre or two of the surface: along
    // a grazing ray that is further.
    const btScalar length = (to - from).length();
    const btScalar slant = std::max(std::abs(hit.normal.dot((to - from) / length)), btScalar(0.01));
    EXPECT_NEAR(hit.fraction * length, bullet.m_closestHitFraction * length, 2e-3f / slant) << "ray " << i;
    EXPECT_GT(hit.normal.dot(bullet.m_hitNormalWorld.normalized()), 0.999f) << "ray " << i;
  }
  EXPECT_GT(answered, kRays * 3 / 4);
  EXPECT_GT(hits, 50);
}

TEST_P(PrimitiveQueriesTest, SpheresGetBulletsAnswer) {
  std::mt19937 random(4);
  std::uniform_real_distribution<float> radius(0.05f, 2.0f);
  int touching = 0;
  for (int i = 0; i < 3000; ++i) {
    const btVector3 center = Around(random);
    const btSphereShape probe(radius(random));
    const std::optional<bool> touch = engine::SphereTouches(*GetParam().shape, pose_, center, probe.getRadius());
    ASSERT_TRUE(touch.has_value());
    btGjkEpaSolver2::sResults result;
    const btTransform at(btQuaternion::getIdentity(), center);
    bool bullet = true;
    if (btGjkEpaSolver2::Distance(&probe, at, GetParam().shape.get(), pose_, pose_.getOrigin() - center, result))
      bullet = result.distance <= probe.getMarginNonVirtual() + GetParam().shape->getMarginNonVirtual();
    // Right at the surface GJK's tolerance decides: only clear cases count.
    if (result.status == btGjkEpaSolver2::sResults::Separated &&
        std::abs(result.distance - probe.getMarginNonVirtual() - GetParam().shape->getMarginNonVirtual()) < 1e-4f)
      continue;
    EXPECT_EQ(*touch, bullet) << "sphere " << i;
    touching += *touch;
  }
  EXPECT_GT(touching, 100);
}

TEST(PrimitiveQueries, OtherShapesAreLeftToBullet) {
  const btCylinderShape cylinder(btVector3(1, 1, 1));
  PrimitiveRayHit hit{};
  EXPECT_EQ(engine::RayPrimitive(cylinder, btTransform::getIdentity(), btVector3(5, 0, 0), btVector3(-5, 0, 0), hit),
            RayAnswer::AskBullet);
  EXPECT_FALSE(engine::SphereTouches(cylinder, btTransform::getIdentity(), btVector3(0, 0, 0), 1.0f).has_value());
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveQueriesTest, ::testing::ValuesIn(Shapes()),
                         [](const ::testing::TestParamInfo<ShapeCase>& row) { return row.param.name; });

}  // namespace
}  // namespace physicstest
