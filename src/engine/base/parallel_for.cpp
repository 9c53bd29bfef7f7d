/*
 * Spreads the indices over the calling thread and some helpers. All draw the next index from one
 * atomic counter, so each index runs once and a slow piece holds up only its own thread.
 */
#include "engine/base/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

namespace {
// Start-up work comes in tens of pieces: more threads only wait.
constexpr unsigned kMostThreads = 8;
}  // namespace

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& fn) {
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  // The caller counts as one thread: 3 pieces on 16 cores give 3 threads, 2 of them helpers. With
  // a count of 0 no helper starts and work() returns at once.
  const std::size_t threads = std::min<std::size_t>({count, hardware, kMostThreads});
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) fn(i);
  };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace engine
