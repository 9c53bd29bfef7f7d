#pragma once
// A pair timed in turn: each iteration runs the subject and its baseline,
// each timed on its own, so that both see the same state of a shared machine
// (separate benchmarks minutes apart do not). Reports each one's mean per
// run and their ratio as counters, in the unit given.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

namespace bench {

enum class PairUnit { Microseconds, Milliseconds };

struct Pair {
  PairUnit unit;
  std::string subject;   // the counters' names
  std::string baseline;
  // Runs of one before the other takes its turn. Drawing in software GL, the
  // first frame after a switch between the two sides' GL state pays for the
  // switch, and unevenly: turns of one frame made a bare loop 15 % slower
  // than the engine drawing the identical picture.
  int runs = 1;
};

// `untimed` runs after both, outside either's time (the baseline's next
// input taken from the subject's state).
template <class Subject, class Baseline, class Untimed>
void TimeInTurn(benchmark::State& state, const Pair& pair, Subject&& subject, Baseline&& baseline,
                Untimed&& untimed) {
  using Clock = std::chrono::steady_clock;
  Clock::duration subject_time{}, baseline_time{};
  const auto timed = [&pair](auto& work, Clock::duration& total) {
    const auto start = Clock::now();
    for (int i = 0; i < pair.runs; ++i) work();
    total += Clock::now() - start;
  };
  bool subject_first = true;
  for (auto _ : state) {
    // Whichever goes second finds the machine as the first left it: they
    // take turns going first.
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
  const double runs = static_cast<double>(state.iterations()) * pair.runs;
  const double scale = pair.unit == PairUnit::Microseconds ? 1e6 : 1e3;
  const std::string suffix = pair.unit == PairUnit::Microseconds ? "_us" : "_ms";
  const double subject_each = std::chrono::duration<double>(subject_time).count() * scale / runs;
  const double baseline_each = std::chrono::duration<double>(baseline_time).count() * scale / runs;
  state.counters[pair.subject + suffix] = subject_each;
  state.counters[pair.baseline + suffix] = baseline_each;
  state.counters["ratio"] = subject_each / baseline_each;
}

template <class Subject, class Baseline>
void TimeInTurn(benchmark::State& state, const Pair& pair, Subject&& subject, Baseline&& baseline) {
  TimeInTurn(state, pair, subject, baseline, [] {});
}

}  // namespace bench
