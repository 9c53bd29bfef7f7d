#pragma once
// Timed sequences, delayed named calls and engine timers. Waiting costs nothing
// per frame: due entries come off time-ordered queues, never from a scan.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object.h"
#include "platform/sequence.h"

class Component;

namespace engine {

class Clock;

class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(std::uint64_t id);
  void StopAll(const Component& owner);
  bool IsRunning(std::uint64_t id) const { return tasks_.count(id) != 0; }
  void Suspend(std::uint64_t task, std::coroutine_handle<> leaf, WaitClock clock, double seconds);

  void Invoke(Component& owner, std::string operation, double delay);
  // An empty name cancels every pending call of the owner.
  void CancelInvokes(const Component& owner, std::string_view operation);
  bool IsInvoking(const Component& owner, std::string_view operation) const;

  // Runs `work` once `delay` seconds of that clock have passed.
  void After(WaitClock clock, double delay, std::function<void()> work);

  // Step 6 of a frame: resumes and calls everything due, in the order issued.
  void RunDue();

  std::size_t sequenceCount() const { return tasks_.size(); }

 private:
  enum class Kind { Resume, Invoke, Work };
  struct Entry {
    double due;
    std::uint64_t order;
    std::int64_t issued_frame;
    Kind kind;
    std::uint64_t id;
    std::uint64_t wait;
    std::coroutine_handle<> leaf;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };
  using Queue = std::priority_queue<Entry, std::vector<Entry>, Later>;

  struct Task {
    const Component* owner;
    Sequence::CoroutineHandle root;
    std::uint64_t wait = 0;
    bool running = false;
    bool cancelled = false;
  };
  struct PendingInvoke {
    Handle<Component> owner;
    const Component* owner_key;
    std::string operation;
  };

  void Push(WaitClock clock, double delay, Kind kind, std::uint64_t id, std::uint64_t wait,
            std::coroutine_handle<> leaf);
  void Resume(std::uint64_t id, std::coroutine_handle<> leaf);
  void Finish(std::uint64_t id);
  void CallInvoke(std::uint64_t id);
  static void TakeDue(Queue& queue, double now, std::int64_t frame, std::vector<Entry>& out);

  const Clock& clock_;
  std::uint64_t next_id_ = 1;
  std::uint64_t next_order_ = 1;
  Queue scaled_;
  Queue real_;
  std::vector<Entry> next_frame_;
  std::vector<Entry> due_;
  std::unordered_map<std::uint64_t, Task> tasks_;
  std::unordered_map<const Component*, std::vector<std::uint64_t>> tasks_by_owner_;
  std::unordered_map<std::uint64_t, PendingInvoke> invokes_;
  std::unordered_map<std::uint64_t, std::function<void()>> work_;
};

}  // namespace engine
