#pragma once
// A pair timed in turn: each iteration runs the subject and its baseline,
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
  const auto timed = [](auto& work, Clock::duration& total) {
    const auto start = Clock::now();
    work();
    total += Clock::now() - start;
  };
  bool subject_first = true;
  for (auto _ : state) {
    // The second of the two finds the machine warmed by the first (software
    // GL's threads awake): they take turns going first.
    if (subject_first) {
      timed(subject, subject_time);
      timed(baseline, baseline_time);
    } else {
      timed(baseline, baseline_time);
      timed(subject, subject_time);
    }
    subject_first = !subject_first;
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
