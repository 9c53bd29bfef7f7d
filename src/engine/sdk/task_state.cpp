/*
 * Holds a task's completion flags and the continuations waiting on them, both under one mutex.
 * Every continuation is posted to the main thread, whether it was registered before or after
 * completion.
 */
#include "engine/base/main_thread.h"
#include "platform/remote_config.h"

namespace engine {

bool TaskStateBase::completed() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

bool TaskStateBase::faulted() const {
  std::lock_guard lock(mutex_);
  return faulted_;
}

void TaskStateBase::OnCompletion(std::function<void()> continuation) {
  {
    std::lock_guard lock(mutex_);
    if (!completed_) {
      continuations_.push_back(std::move(continuation));
      return;
    }
  }
  PostToMainThread(std::move(continuation));
}

void TaskStateBase::Complete(bool faulted) {
  std::vector<std::function<void()>> waiting;
  {
    std::lock_guard lock(mutex_);
    if (completed_) return;
    completed_ = true;
    faulted_ = faulted;
    // Taken under the lock and posted after it, so posting never holds the mutex; a later Complete
    // returns early, so none is posted twice.
    waiting.swap(continuations_);
  }
  for (auto& continuation : waiting) PostToMainThread(std::move(continuation));
}

}  // namespace engine
