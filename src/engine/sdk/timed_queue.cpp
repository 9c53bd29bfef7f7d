/*
 * Keeps work sorted by due time, then by sequence number, and runs what is due.
 */
#include "engine/sdk/timed_queue.h"

namespace engine {

void TimedQueue::Schedule(double due, std::function<void()> work) {
  work_.emplace(std::make_pair(due, next_sequence_++), std::move(work));
}

void TimedQueue::RunDue(double now) {
  // If this is 5, work scheduled during the run gets 5 or more and is stepped over below.
  const std::uint64_t scheduled_before = next_sequence_;
  auto it = work_.begin();
  while (it != work_.end() && it->first.first <= now) {
    if (it->first.second >= scheduled_before) {
      ++it;
      continue;
    }
    std::function<void()> work = std::move(it->second);
    work_.erase(it);
    work();
    it = work_.begin();  // the work may have scheduled more
  }
}

}  // namespace engine
