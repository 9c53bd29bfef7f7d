// The frame loop's own cost: per-frame hooks of many components, and many
// sequences waiting without being due.
#include <benchmark/benchmark.h>

#include "engine/base/log_sink.h"
#include "engine/core/world.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/sequence.h"

namespace {

constexpr int kComponents = 10000;
constexpr double kFrame = 1.0 / 60;

// Overrides the frame hook with nothing, so only the loop's cost is measured.
class EmptyFrameHook : public Component {
 protected:
  void OnFrame() override {}
};

// Has no per-frame hook; only owns sequences.
class SequenceOwner : public Component {};

Sequence WaitLong() { co_await Wait(1.0e6f); }

// A current world, with log lines dropped, for the length of a benchmark.
class BenchWorld {
 public:
  BenchWorld() {
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    engine::World::MakeCurrent(&world_);
  }
  ~BenchWorld() {
    world_.Shutdown();
    engine::World::MakeCurrent(nullptr);
    engine::SetLogSink({});
  }
  engine::World& world() { return world_; }

 private:
  engine::World world_;
};

void BM_FrameOf10kEmptyFrameHooks(benchmark::State& state) {
  BenchWorld bench;
  // A hundred objects of a hundred components each.
  for (int o = 0; o < kComponents / 100; ++o) {
    GameObject& object = GameObject::Create("Object");
    for (int c = 0; c < 100; ++c) object.AddComponent<EmptyFrameHook>();
  }
  // Starts run and the hooks nobody overrides drop out of the lists.
  for (int i = 0; i < 3; ++i) bench.world().RunFrame(kFrame);
  for (auto _ : state) bench.world().RunFrame(kFrame);
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameOf10kEmptyFrameHooks)->Unit(benchmark::kMicrosecond);

void BM_FrameOf10kWaitingSequences(benchmark::State& state) {
  BenchWorld bench;
  for (int o = 0; o < kComponents / 100; ++o) {
    SequenceOwner& owner = GameObject::Create("Owner").AddComponent<SequenceOwner>();
    for (int s = 0; s < 100; ++s) owner.StartSequence(WaitLong());
  }
  for (int i = 0; i < 3; ++i) bench.world().RunFrame(kFrame);
  if (bench.world().scheduler().sequenceCount() != static_cast<std::size_t>(kComponents))
    state.SkipWithError("the sequences did not all start");
  for (auto _ : state) bench.world().RunFrame(kFrame);
}
BENCHMARK(BM_FrameOf10kWaitingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
