// The first-person controller in a level-like world: one frame of 0.02 s, so
// one physics step, with the touch layer feeding the stick and the look drag.
// Walking on the floor runs the ground sweep for each touching collider;
// falling along a wall runs the wall sweep and the ground sweep together.
// Beside them, the same world stepping a bare capsule body.
#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include "app/DataManager.h"
#include "engine/base/log_sink.h"
#include "engine/core/world.h"
#include "engine/input/control_state.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/store/active_store.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "player/FpsControllerVarnok.h"

namespace {

constexpr double kFrame = 0.02;  // one fixed step a frame
constexpr int kFallSteps = 50;   // steps of a fall along the wall before it starts again
const Vector3 kStart{0.0f, 0.9f, -30.0f};
const Vector3 kAtTheWall{49.0f - 0.4f, 60.0f, 0.0f};

class Level {
 public:
  enum class Player { Controller, BareBody };

  explicit Level(Player kind) {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::ActivateStore(nullptr);
    engine::World::MakeCurrent(&world_);
    physics_ = std::make_unique<engine::PhysicsWorld>(world_);
    engine::InstallInput(world_, {}, false);
    GameObject::Create("ProgressStore").AddComponent<DataManager>();
    Box({0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f});
    Box({49.5f, 40.0f, 0.0f}, {1.0f, 80.0f, 100.0f});  // a tall wall at x = 49
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-45.0f, 45.0f), size(1.0f, 3.0f);
    for (int i = 0; i < 200; ++i) {
      const Vector3 s{size(random), size(random), size(random)};
      Vector3 at{across(random), s.y * 0.5f, across(random)};
      if (std::abs(at.x) < 4.0f) at.x += 8.0f;  // keep the player's lane clear
      Box(at, s);
    }
    for (int i = 0; i < 30; ++i) {
      GameObject& enemy = GameObject::Create("Enemy");
      enemy.transform().setPosition({across(random), 1.0f, across(random)});
      enemy.AddComponent<CapsuleCollider>();
      enemy.AddComponent<Rigidbody>().setConstraints(RigidbodyConstraints::FreezeRotation);
    }
    body_ = &GameObject::Create("Player");
    body_->SetActive(false);
    body_->transform().setPosition(kStart);
    CapsuleCollider& capsule = body_->AddComponent<CapsuleCollider>();
    capsule.setRadius(0.4f);
    capsule.setHeight(1.8f);
    Rigidbody& rigidbody = body_->AddComponent<Rigidbody>();
    rigidbody.setMass(10.0f);
    rigidbody.setFreezeRotation(true);
    if (kind == Player::Controller) {
      GameObject& arms = GameObject::Create("Arms");
      arms.transform().SetParent(&body_->transform(), false);
      FpsControllerVarnok& controller = body_->AddComponent<FpsControllerVarnok>();
      controller.arms = &arms.transform();
      controller.armPosition = {0.0f, 0.65f, 0.0f};
    }
    body_->SetActive(true);
    Frames(50);
  }
  ~Level() {
    world_.Shutdown();
    engine::UninstallInput();
    physics_.reset();
    engine::World::MakeCurrent(nullptr);
    engine::SetLogSink({});
  }

  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) world_.RunFrame(kFrame);
  }
  // A stick held forward and a look drag that sweeps left and right.
  void Feed(long frame) {
    engine::Controls().SetAxis("Vertical", controls_, 1.0f);
    engine::Controls().AddAxisDelta("Mouse X", (frame / 40) % 2 ? 0.1f : -0.1f);
  }
  void Place(Vector3 at) {
    body_->transform().setPosition(at);
    body_->GetComponent<Rigidbody>()->setVelocity(Vector3::zero());
  }
  // Pushed toward the wall at +X.
  void PushRight() { engine::Controls().SetAxis("Horizontal", controls_, 1.0f); }
  double fixedTime() const { return world_.clock().fixed_time(); }

 private:
  static void Box(Vector3 at, Vector3 size) {
    GameObject& box = GameObject::Create("Box");
    box.transform().setPosition(at);
    box.AddComponent<BoxCollider>().setSize(size);
  }

  engine::World world_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  engine::ControlSource controls_{engine::SourceKind::Screen};
  GameObject* body_ = nullptr;
};

// Walking the lane back and forth over the floor.
void Walk(benchmark::State& state, Level::Player kind) {
  Level level(kind);
  const double start = level.fixedTime();
  long frame = 0;
  for (auto _ : state) {
    if (frame % 300 == 0) {
      state.PauseTiming();
      level.Place(kStart);
      state.ResumeTiming();
    }
    level.Feed(frame++);
    level.Frames(1);
  }
  state.counters["steps_per_frame"] =
      (level.fixedTime() - start) / 0.02 / static_cast<double>(frame);
}

void BM_PlayerStepWalking_Controller(benchmark::State& state) {
  Walk(state, Level::Player::Controller);
}
void BM_PlayerStepWalking_BareBody(benchmark::State& state) {
  Walk(state, Level::Player::BareBody);
}
BENCHMARK(BM_PlayerStepWalking_Controller)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerStepWalking_BareBody)->Unit(benchmark::kMicrosecond);

// Falling along the wall while pushing into it: both sweeps every step.
void FallAlongTheWall(benchmark::State& state, Level::Player kind) {
  Level level(kind);
  level.PushRight();
  long frame = 0;
  for (auto _ : state) {
    if (frame % kFallSteps == 0) {
      state.PauseTiming();
      level.Place(kAtTheWall);
      level.Frames(2);
      state.ResumeTiming();
    }
    level.Feed(frame++);
    level.Frames(1);
  }
}

void BM_PlayerStepFallingAlongAWall_Controller(benchmark::State& state) {
  FallAlongTheWall(state, Level::Player::Controller);
}
void BM_PlayerStepFallingAlongAWall_BareBody(benchmark::State& state) {
  FallAlongTheWall(state, Level::Player::BareBody);
}
BENCHMARK(BM_PlayerStepFallingAlongAWall_Controller)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerStepFallingAlongAWall_BareBody)->Unit(benchmark::kMicrosecond);

}  // namespace
