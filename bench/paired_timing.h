#pragma once
// A pair timed in turn: each iteration runs the subject, then its baseline,
// each timed on its own, so that both see the same state of a shared machine
// (separate benchmarks minutes apart do not). Reports each one's mean per
// iteration and their ratio as counters, in the unit given.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

enum class PairUnit { Microseconds, Milliseconds };

// `untimed` runs after both, outside either's time (the baseline's next
// input taken from the subject's state).
template <class Subject, class Baseline, class Untimed>
void TimeInTurn(benchmark::State& state, PairUnit unit, const std::string& subject_name,
                const std::string& baseline_name, Subject&& subject, Baseline&& baseline, Untimed&& untimed) {
  using Clock = std::chrono::steady_clock;
  Clock::duration subject_time{}, baseline_time{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    subject();
    const auto t1 = Clock::now();
    baseline();
    subject_time += t1 - t0;
    baseline_time += Clock::now() - t1;
    untimed();
  }
  const double iterations = static_cast<double>(state.iterations());
  const double scale = unit == PairUnit::Microseconds ? 1e6 : 1e3;
  const std::string suffix = unit == PairUnit::Microseconds ? "_us" : "_ms";
  const double subject_each = std::chrono::duration<double>(subject_time).count() * scale / iterations;
  const double baseline_each = std::chrono::duration<double>(baseline_time).count() * scale / iterations;
  state.counters[subject_name + suffix] = subject_each;
  state.counters[baseline_name + suffix] = baseline_each;
  state.counters["ratio"] = subject_each / baseline_each;
}

template <class Subject, class Baseline>
void TimeInTurn(benchmark::State& state, PairUnit unit, const std::string& subject_name,
                const std::string& baseline_name, Subject&& subject, Baseline&& baseline) {
  TimeInTurn(state, unit, subject_name, baseline_name, subject, baseline, [] {});
}

}  // namespace bench
