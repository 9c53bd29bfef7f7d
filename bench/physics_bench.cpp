// Physics on Bullet: one step of a level-like world with 300 bullets in
// flight, beside bare Bullet stepping the same world set up as our world sets
// Bullet up (alone and step by step in turn, whose ratio is the wrapper's
// cost); and the player's step with the controller's two sweeps.
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "paired_timing.h"
#include "engine/base/log_sink.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/transform.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kBulletSpeed = 400.0f;
constexpr float kBulletRadius = 0.05f;
constexpr int kBullets = 300;
constexpr int kRelaunchCycle = 12;  // steps before a bullet is fired again
// Our defaults, given to bare Bullet too: friction 0.6 once combined, angular drag 0.05.
const float kFriction = std::sqrt(0.6f);
const float kAngularDamping = 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep);

// The level: where everything stands, drawn once from a fixed seed so that
// both worlds get the same one.
struct Level {
  struct Box {
    Vector3 position, size;
  };
  struct Shot {
    Vector3 from, velocity;
  };
  std::vector<Box> boxes;
  std::vector<Vector3> capsules;
  std::vector<Shot> shots;

  Level() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-45.0f, 45.0f), size(1.0f, 3.0f), turn(0.0f, 6.2831853f),
        rise(-0.05f, 0.05f);
    for (int i = 0; i < 200; ++i) {
      const Vector3 s{size(random), size(random), size(random)};
      boxes.push_back({{across(random), s.y * 0.5f, across(random)}, s});
    }
    for (int i = 0; i < 30; ++i) capsules.push_back({across(random), 1.0f, across(random)});
    for (int i = 0; i < kBullets * kRelaunchCycle; ++i) {
      const float a = turn(random);
      shots.push_back({{across(random) * 0.5f, 1.5f, across(random) * 0.5f},
                       Vector3{std::sin(a), rise(random), std::cos(a)}.normalized() * kBulletSpeed});
    }
  }
};

const Level& TheLevel() {
  static const Level level;
  return level;
}

// Bullets fired in turn, a twelfth of them each step.
template <class Fire>
void Relaunch(long step, Fire&& fire) {
  const Level& level = TheLevel();
  for (int i = static_cast<int>(step % kRelaunchCycle); i < kBullets; i += kRelaunchCycle) {
    fire(i,
         level.shots[static_cast<std::size_t>((step / kRelaunchCycle * kBullets + i) % level.shots.size())]);
  }
}

// --- through our physics world -------------------------------------------------

class SalvoLevel {
 public:
  explicit SalvoLevel(bool with_bullets) {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::World::MakeCurrent(&world_);
    physics_ = std::make_unique<engine::PhysicsWorld>(world_);
    const Level& level = TheLevel();
    Box({0, -0.5f, 0}, {100, 1, 100});
    for (const Level::Box& box : level.boxes) Box(box.position, box.size);
    for (const Vector3& at : level.capsules) {
      GameObject& capsule = GameObject::Create("Enemy");
      capsule.transform().setPosition(at);
      capsule.AddComponent<CapsuleCollider>();
      capsule.AddComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeRotation);
    }
    for (int i = 0; with_bullets && i < kBullets; ++i) {
      GameObject& bullet = GameObject::Create("Bullet");
      bullet.transform().setPosition({0, -100.0f - i, 0});
      bullet.AddComponent<SphereCollider>().setRadius(kBulletRadius);
      Rigidbody& body = bullet.AddComponent<Rigidbody>();
      body.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
      bullets_.push_back(&body);
    }
  }
  ~SalvoLevel() {
    world_.Shutdown();
    physics_.reset();
    engine::World::MakeCurrent(nullptr);
    engine::SetLogSink({});
  }

  void Step(long step) {
    if (!bullets_.empty()) {
      Relaunch(step, [&](int i, const Level::Shot& shot) {
        bullets_[static_cast<std::size_t>(i)]->transform().setPosition(shot.from);
        bullets_[static_cast<std::size_t>(i)]->setVelocity(shot.velocity);
      });
    }
    physics_->Step();
  }

  GameObject& Player() {
    GameObject& player = GameObject::Create("Player");
    player.transform().setPosition({0, 1, -30});
    player.AddComponent<CapsuleCollider>();
    player.AddComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeRotation);
    return player;
  }
  btDiscreteDynamicsWorld& bullet() { return physics_->bullet(); }

 private:
  static void Box(Vector3 position, Vector3 size) {
    GameObject& box = GameObject::Create("Box");
    box.transform().setPosition(position);
    box.AddComponent<BoxCollider>().setSize(size);
  }

  engine::World world_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::vector<Rigidbody*> bullets_;
};

// --- bare Bullet ------------------------------------------------------------------

// Set up as our physics world sets Bullet up, so that the pair shows only the
// wrapper's cost: the same broadphase, solver and step; static bounds not
// refreshed every step; no interpolated motion states; static objects asleep
// and never paired with each other (our pair filter's rule, here Bullet's own
// group and mask test).
class BareLevel {
 public:
  BareLevel() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    world_.setSynchronizeAllMotionStates(false);
    const Level& level = TheLevel();
    Static({0, -0.5f, 0}, {100, 1, 100});
    for (const Level::Box& box : level.boxes) Static(box.position, box.size);
    for (const Vector3& at : level.capsules) {
      btRigidBody& body = Dynamic(std::make_unique<btCapsuleShape>(0.5f, 1.0f), at);
      body.setAngularFactor(0);
    }
    for (int i = 0; i < kBullets; ++i) {
      btRigidBody& body = Dynamic(std::make_unique<btSphereShape>(kBulletRadius), {0, -100.0f - i, 0});
      body.setCcdMotionThreshold(kBulletRadius);
      body.setCcdSweptSphereRadius(kBulletRadius);
      bullets_.push_back(&body);
    }
  }
  ~BareLevel() {
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
      world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }

  void Step(long step) {
    Relaunch(step, [&](int i, const Level::Shot& shot) {
      btRigidBody& body = *bullets_[static_cast<std::size_t>(i)];
      btTransform placed(btQuaternion::getIdentity(), btVector3(shot.from.x, shot.from.y, shot.from.z));
      body.setWorldTransform(placed);
      body.setInterpolationWorldTransform(placed);
      body.setLinearVelocity(btVector3(shot.velocity.x, shot.velocity.y, shot.velocity.z));
      body.activate();
      // As our world does with a body moved by code: queries before the step see it there.
      world_.updateSingleAabb(&body);
    });
    world_.stepSimulation(kStep, 0, kStep);
  }
  btDiscreteDynamicsWorld& bullet() { return world_; }

 private:
  void Static(Vector3 position, Vector3 size) {
    shapes_.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shapes_.back().get());
    object->setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(position.x, position.y, position.z)));
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->setFriction(kFriction);
    world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    object->forceActivationState(ISLAND_SLEEPING);
    statics_.push_back(std::move(object));
  }
  btRigidBody& Dynamic(std::unique_ptr<btCollisionShape> shape, Vector3 at) {
    btVector3 inertia;
    shape->calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z));
    info.m_friction = kFriction;
    info.m_angularDamping = kAngularDamping;
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    shapes_.push_back(std::move(shape));
    world_.addRigidBody(bodies_.back().get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    return *bodies_.back();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> bullets_;
};

// Warm both worlds up past the first flights, then time the same steps of
// each: the worlds change as bullets land, so both run the same number.
constexpr long kWarmUpSteps = 3 * kRelaunchCycle;
constexpr long kMeasuredSteps = 500;

template <class AnyLevel>
long WarmUp(AnyLevel& level) {
  long step = 0;
  for (; step < kWarmUpSteps; ++step) level.Step(step);
  return step;
}

// What a world works on, so that the pair can be seen to do the same work:
// the same pairs step for step at first; from the first strikes on, rounding
// sends the flights apart, and the counts stay within a few in a hundred.
void CountWork(benchmark::State& state, btDiscreteDynamicsWorld& world, const std::string& when) {
  state.counters["pairs" + when] = world.getBroadphase()->getOverlappingPairCache()->getNumOverlappingPairs();
  state.counters["manifolds" + when] = world.getDispatcher()->getNumManifolds();
}

template <class AnyLevel>
void TimeSteps(benchmark::State& state, AnyLevel& level) {
  const long warm = WarmUp(level);
  CountWork(state, level.bullet(), "_at_start");
  for (long step = warm; auto _ : state) level.Step(step++);
  CountWork(state, level.bullet(), "_at_end");
}

void BM_LevelStepWith300Bullets_Salvo(benchmark::State& state) {
  SalvoLevel level(true);
  TimeSteps(state, level);
}
BENCHMARK(BM_LevelStepWith300Bullets_Salvo)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

void BM_LevelStepWith300Bullets_BareBullet(benchmark::State& state) {
  BareLevel level;
  TimeSteps(state, level);
}
BENCHMARK(BM_LevelStepWith300Bullets_BareBullet)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

// The pair step by step in turn: the ratio is the wrapper's cost.
void BM_LevelStepSalvoOverBare(benchmark::State& state) {
  SalvoLevel salvo(true);
  BareLevel bare;
  long salvo_step = WarmUp(salvo), bare_step = WarmUp(bare);
  bench::TimeInTurn(state, {bench::PairUnit::Microseconds, "salvo", "bare"}, [&] { salvo.Step(salvo_step++); },
                    [&] { bare.Step(bare_step++); });
}
BENCHMARK(BM_LevelStepSalvoOverBare)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredSteps);

// The controller's sweeps each step: the sphere down from the capsule's
// centre, the capsule along the motion.
void SweepsOf(const CapsuleCollider& capsule, std::array<RaycastHit, 8>& hits) {
  const Bounds b = capsule.bounds();
  const float radius = b.extents.x - 0.01f;
  benchmark::DoNotOptimize(Physics::SphereCastNonAlloc(b.center, radius, Vector3::down(), hits,
                                                       b.extents.y - radius * 0.5f, Physics::AllLayers,
                                                       QueryTriggerInteraction::Ignore));
  const float half = capsule.height() * 0.5f - capsule.radius();
  benchmark::DoNotOptimize(Physics::CapsuleCastNonAlloc(
      b.center + Vector3{0, half, 0}, b.center - Vector3{0, half, 0}, capsule.radius(), Vector3::forward(),
      hits, capsule.radius() * 0.04f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

void BM_ControllerSweeps(benchmark::State& state) {
  SalvoLevel level(false);
  GameObject& player = level.Player();
  for (long step = 0; step < 20; ++step) level.Step(step);
  const CapsuleCollider& capsule = *player.GetComponent<CapsuleCollider>();
  std::array<RaycastHit, 8> hits;
  for (auto _ : state) SweepsOf(capsule, hits);
}
BENCHMARK(BM_ControllerSweeps)->Unit(benchmark::kMicrosecond);

// One step of the player in the level: turn, drive, step, both sweeps.
void BM_PlayerStep(benchmark::State& state) {
  SalvoLevel level(false);
  GameObject& player = level.Player();
  Rigidbody& body = *player.GetComponent<Rigidbody>();
  const CapsuleCollider& capsule = *player.GetComponent<CapsuleCollider>();
  std::array<RaycastHit, 8> hits;
  long step = 0;
  for (auto _ : state) {
    player.transform().setRotation(Quaternion::Euler(0, static_cast<float>(step % 360), 0));
    const Vector3 v = body.velocity();
    body.AddForce(Vector3{std::sin(step * 0.05f) * 5 - v.x, 0, 3 - v.z}, ForceMode::VelocityChange);
    SweepsOf(capsule, hits);
    level.Step(step++);
  }
}
BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMicrosecond);

}  // namespace
