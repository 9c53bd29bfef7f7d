// A level's frame, headless (game and engine work, nothing drawn): the
// heaviest real level of each mode as the bot plays it, and beside them a
// stress case over the real content: the level flow and HUD, the player, the
// object pool, 30 soldiers, 6 tanks and 20 explosive barrels on a floor, and
// 300 player bullets from the pool kept in flight, with the same level
// stepping only its physics world, for physics' share.
//
// Each frame is one fixed step (0.02 s), so every measured frame pays for
// physics; at the HUD's 300 frames a second only one frame in six would.
// Bullets fly past the enemies (a quarter strike the floor short of them),
// so the fight itself never changes the level: a retired bullet is fired
// again from the pool before the next frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench_scenes.h"
#include "engine/base/log_sink.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/session.h"
#include "level/LevelManager.h"
#include "level/ObjectPooling.h"
#include "level/Variables.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "support/gameplay_content.h"
#include "support/temp_dir.h"

namespace {

using Json = nlohmann::json;

constexpr double kFrame = 0.02;
constexpr int kBullets = 300;
constexpr float kBulletSpeed = 400.0f;  // the guns' muzzle speed
constexpr int kBulletLifeSteps = 100;   // the pooled bullet's 2 s
constexpr int kSoldiers = 30, kTanks = 6, kBarrels = 20;
constexpr long kWarmUpFrames = 3 * kBulletLifeSteps;  // past the pool's growth and first retirements
constexpr long kMeasuredFrames = 1000;
constexpr int kMuzzleColumns = 20;
constexpr float kMuzzleSpacing = 0.15f;

// A muzzle of its own per bullet, on a small wall just ahead of the player's
// capsule: bullets fired in the same frame from one point would strike each
// other, which a real gun's one shot a tenth of a second never does.
Vector3 MuzzleOf(std::size_t slot) {
  const auto column = static_cast<float>(slot % kMuzzleColumns);
  const auto row = static_cast<float>(slot / kMuzzleColumns);
  return {kMuzzleSpacing * (column - kMuzzleColumns / 2), 0.9f + kMuzzleSpacing * row, 1.0f};
}

Json Placed(const char* name, const char* template_name, Vector3 at, float yaw) {
  return {{"template", template_name}, {"name", name}, {"position", {at.x, at.y, at.z}},
          {"rotation", {0, yaw, 0}}};
}

// The player at the origin facing +Z; barrels, then soldiers, then tanks
// further out, all facing the player.
std::string SceneJson() {
  Json objects = Json::array({
      {{"name", "Floor"}, {"position", {0, -0.5, 0}}, {"scale", {300, 1, 300}},
       {"components", {{{"type", "BoxCollider"}}}}},
      {{"name", "Variables"}, {"components", {{{"type", "Variables"}}}}},
      {{"name", "GamePlay"}, {"components", {{{"type", "GamePlay"}}}}},
      {{"name", "GameStatus"}, {"components", {{{"type", "GameStatus"}, {"_FpsController", "Player"}}}}},
      {{"name", "Level"}, {"components", {{{"type", "LevelManager"}, {"TotalKills", kSoldiers}}}}},
      {{"name", "ObjectPooling"},
       {"components",
        {{{"type", "ObjectPooling"},
          {"_ObjectsToPool",
           {{{"NoOfItems", 60}, {"PoolingObject", "pool/Bullet"}, {"ShouldExpand", true}},
            {{"NoOfItems", 40}, {"PoolingObject", "pool/SmallCasing"}, {"ShouldExpand", false}},
            {{"NoOfItems", 40}, {"PoolingObject", "pool/BigCasing"}, {"ShouldExpand", false}},
            {{"NoOfItems", 20}, {"PoolingObject", "pool/Blood"}, {"ShouldExpand", false}},
            {{"NoOfItems", 60}, {"PoolingObject", "pool/EnemyBullet"}, {"ShouldExpand", true}},
            {{"NoOfItems", 16}, {"PoolingObject", "pool/Skeleton"}, {"ShouldExpand", false}}}}}}}},
      {{"template", "hud/GameplayHud"},
       {"name", "Canvas"},
       {"overrides", {{{"component", "GameController"}, {"set", {{"_FpsController", "Player"}}}}}}},
      {{"template", "player/Player"}, {"position", {0, 1, 0}}},
  });
  for (int i = 0; i < kBarrels; ++i)
    objects.push_back(Placed("Barrel", "enemies/ExplosiveBarrel",
                             {-27.0f + 6.0f * static_cast<float>(i % 10), 0.0f,
                              20.0f + 3.0f * static_cast<float>(i / 10)},
                             180.0f));
  for (int i = 0; i < kSoldiers; ++i)
    objects.push_back(Placed("Soldier", "enemies/Soldier",
                             {-25.0f + 10.0f * static_cast<float>(i % 6), 0.0f,
                              30.0f + 5.0f * static_cast<float>(i / 6)},
                             180.0f));
  for (int i = 0; i < kTanks; ++i)
    objects.push_back(
        Placed("Tank", "enemies/Tank", {-35.0f + 14.0f * static_cast<float>(i), 0.0f, 70.0f}, 180.0f));
  return Json{{"objects", objects}}.dump();
}

// The shots, drawn once from a fixed seed: a quarter aimed at the floor a
// few metres ahead, the rest climbing over every enemy.
struct Shots {
  std::vector<Vector3> directions;
  Shots() {
    std::mt19937 random(11);
    const float degree = 3.14159265f / 180.0f;
    std::uniform_real_distribution<float> yaw(-50.0f * degree, 50.0f * degree),
        climb(8.0f * degree, 25.0f * degree), short_of(3.0f, 8.0f);
    for (int i = 0; i < 16 * kBullets; ++i) {
      const float pitch = i % 4 == 0 ? -std::atan(1.6f / short_of(random)) : climb(random);
      const float a = yaw(random);
      directions.push_back(
          Vector3{std::sin(a) * std::cos(pitch), std::sin(pitch), std::cos(a) * std::cos(pitch)});
    }
  }
};

const Shots& TheShots() {
  static const Shots shots;
  return shots;
}

// Copies of the pool with this tag in use.
int ActiveInPool(const char* tag) {
  int n = 0;
  for (const Handle<GameObject>& copy : ObjectPooling::instance->PoolToList)
    n += copy && copy->activeSelf() && copy->CompareTag(tag);
  return n;
}

class Level {
 public:
  Level() : content_(SceneJson()) {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::RunOptions options;
    options.headless = true;
    options.data_dir = data_.path();
    options.content_dir = content_.path();
    options.scene = "GamePlay";
    session_ = std::make_unique<engine::Session>(options, [](std::string_view) {});
    session_->Start();
    session_->Frame(kFrame);
    bullets_.resize(kBullets);
    fired_at_.resize(kBullets);
  }
  ~Level() {
    session_.reset();
    engine::SetLogSink({});
  }

  // A whole frame: the bullets' own timers retire them.
  void Frame() {
    KeepInFlight(false);
    session_->Frame(kFrame);
    ++step_;
  }
  // Only the physics step: nothing else runs, so the harness retires the
  // bullets at the age their timers would.
  void PhysicsStep() {
    KeepInFlight(true);
    engine::PhysicsWorld::Current()->Step();
    ++step_;
  }

  long shotsFired() const { return shot_; }
  int CountRoots(const char* name) {
    int n = 0;
    for (const GameObject* root : session_->world().roots()) n += root->name() == name;
    return n;
  }

 private:
  void KeepInFlight(bool retire_by_age) {
    for (std::size_t i = 0; i < bullets_.size(); ++i) {
      Handle<GameObject>& bullet = bullets_[i];
      if (retire_by_age && bullet && bullet->activeSelf() && step_ - fired_at_[i] >= kBulletLifeSteps)
        bullet->SetActive(false);
      if (!bullet || !bullet->activeSelf()) Fire(i);
    }
  }
  // As the gun does: a copy from the pool, activated, placed, launched.
  void Fire(std::size_t slot) {
    const std::vector<Vector3>& directions = TheShots().directions;
    const Vector3 direction = directions[static_cast<std::size_t>(shot_++) % directions.size()];
    GameObject* bullet = ObjectPooling::instance->GetTheObject("Bullet");
    bullet->SetActive(true);
    bullet->transform().SetPositionAndRotation(MuzzleOf(slot), Quaternion::LookRotation(direction));
    bullet->GetComponent<Rigidbody>()->setVelocity(direction * kBulletSpeed);
    bullets_[slot] = bullet;
    fired_at_[slot] = step_;
  }

  testing_support::TempDir data_;
  testing_support::GameplayContent content_;
  std::unique_ptr<engine::Session> session_;
  std::vector<Handle<GameObject>> bullets_;
  std::vector<long> fired_at_;
  long step_ = 0;
  long shot_ = 0;
};

// Times each iteration on its own, after `warm_up` runs, so that the median
// and the slow tail are reported beside Google Benchmark's mean.
template <class Work>
void TimeFrames(benchmark::State& state, long warm_up, Work&& work) {
  for (long i = 0; i < warm_up; ++i) work();
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    micros.push_back(took.count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p90_us"] = micros[micros.size() * 9 / 10];
  state.counters["max_us"] = micros.back();
}

// The stress level's frames, with what was in it.
template <class Work>
void TimeStressFrames(benchmark::State& state, Level& level, Work&& work) {
  for (long i = 0; i < kWarmUpFrames; ++i) work();
  const long shots_before = level.shotsFired();
  TimeFrames(state, 0, work);
  state.counters["shots_per_frame"] =
      static_cast<double>(level.shotsFired() - shots_before) / static_cast<double>(state.iterations());
  state.counters["bullets_in_flight"] = ActiveInPool("Bullet");
  state.counters["soldiers"] = level.CountRoots("Soldier");
  state.counters["tanks"] = level.CountRoots("Tank");
  state.counters["barrels"] = level.CountRoots("Barrel");
}

void BM_LevelFrame(benchmark::State& state) {
  Level level;
  TimeStressFrames(state, level, [&] { level.Frame(); });
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

void BM_LevelPhysicsStepOnly(benchmark::State& state) {
  Level level;
  TimeStressFrames(state, level, [&] { level.PhysicsStep(); });
}
BENCHMARK(BM_LevelPhysicsStepOnly)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

// The heaviest real level of each mode (its fifth) as it plays: the content
// as shipped, the level picked through the store as the level controller
// reads it, the program's bot fighting, one frame each 1/60 s as a headless
// run steps. The level's timer running and its kills short of a win at the
// end show the fight still on.
constexpr long kPlayedFrames = 12 * 60;

void BM_PlayedLevelFrame(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  bench::LevelSession level(mode, bench::LevelSession::kLevels - 1, {.bot = true});
  TimeFrames(state, bench::LevelSession::kFightBegunFrames, [&] { level.Frames(1); });
  state.counters["timer_running"] = Variables::TimerStart;
  state.counters["kills"] = Variables::Kills;
  state.counters["kills_to_win"] = LevelManager::instance ? LevelManager::instance->TotalKills : 0;
}
BENCHMARK(BM_PlayedLevelFrame)
    ->ArgName("mode")
    ->DenseRange(0, bench::LevelSession::kModes - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kPlayedFrames);

}  // namespace
