/*
 * Holds one process-wide queue of work for the game thread and a count of outside operations in
 * flight. One mutex guards both, and waiters sleep on the condition variable until the count drops
 * to zero.
 */
#include "engine/base/main_thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace engine {
namespace {
struct Queue {
  std::mutex mutex;
  std::condition_variable idle;
  std::deque<std::function<void()>> work;
  int pending = 0;
};
Queue& TheQueue() {
  static Queue q;
  return q;
}
}  // namespace

void PostToMainThread(std::function<void()> work) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.work.push_back(std::move(work));
}

void RunMainThreadQueue() {
  Queue& q = TheQueue();
  std::deque<std::function<void()>> batch;
  {
    // Only the swap is done under the lock. Work can therefore post more work without deadlocking,
    // and what it posts waits for the next run.
    std::lock_guard lock(q.mutex);
    batch.swap(q.work);
  }
  for (auto& w : batch) w();
}

void DiscardMainThreadQueue() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.work.clear();
}

bool WaitForPendingOperations(std::chrono::milliseconds limit) {
  Queue& q = TheQueue();
  std::unique_lock lock(q.mutex);
  // The wait gives up the mutex while it sleeps, so operations can end meanwhile. At the limit it
  // returns what the predicate says then.
  return q.idle.wait_for(lock, limit, [&] { return q.pending == 0; });
}

PendingOperation::PendingOperation() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  ++q.pending;
}

PendingOperation::~PendingOperation() {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  if (--q.pending == 0) q.idle.notify_all();
}

}  // namespace engine
