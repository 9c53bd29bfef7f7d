/*
 * Runs coroutines, named component calls and engine callbacks at a later time on a chosen clock.
 * Each request is stored in a map under a fresh id, while a small Entry with that id goes into the
 * queue of its clock. RunDue collects the due entries of all clocks and looks their ids up again,
 * so cancelling only has to touch the map; a stale entry finds nothing and is dropped. Code run
 * from here may start, stop or schedule more work, which is why maps and lists are re-read or
 * copied around each call.
 */
#include "engine/core/scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/clock.h"
#include "engine/core/hook_guard.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/reflect.h"

namespace engine {

namespace {
// Waits are given in float seconds (0.1f is a hair over 0.1): counting them to
// ten microseconds makes a wait end on the frame its decimal value names.
constexpr double kSlack = 1e-5;

std::string Describe(const Component& c) {
  const TypeInfo* type = c.reflectedType();
  return (type ? type->name : std::string("component")) + " on '" + c.gameObject().path() + "'";
}
}  // namespace

Scheduler::~Scheduler() {
  for (auto& [id, task] : tasks_) task.root.destroy();
}

SequenceHandle Scheduler::Start(Component& owner, Sequence sequence) {
  // Release hands the coroutine frame to the scheduler, which destroys it in Finish or in its own
  // destructor.
  Sequence::CoroutineHandle root = sequence.Release();
  if (!root) return {};
  const std::uint64_t id = next_id_++;
  root.promise().task = id;
  tasks_.emplace(id, Task{&owner, root});
  tasks_by_owner_[&owner].push_back(id);
  // The sequence runs at once up to its first wait. It may even end here, in which case the
  // returned id already names no task.
  Resume(id, root);
  return SequenceHandle{id};
}

void Scheduler::Stop(std::uint64_t id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  it->second.cancelled = true;
  // A sequence that stops itself ends when it next yields control.
  if (!it->second.running) Finish(id);
}

void Scheduler::StopAll(const Component& owner) {
  auto it = tasks_by_owner_.find(&owner);
  if (it == tasks_by_owner_.end()) return;
  // Stop may erase ids from this very list, and the list itself with its last id, so the loop
  // walks a copy.
  const std::vector<std::uint64_t> ids = it->second;
  for (std::uint64_t id : ids) Stop(id);
}

void Scheduler::Suspend(std::uint64_t task, std::coroutine_handle<> leaf, WaitClock clock,
                        double seconds) {
  auto it = tasks_.find(task);
  // A sequence that cancelled itself queues no further wait; Resume sees the flag when control
  // returns and finishes it.
  if (it == tasks_.end() || it->second.cancelled) return;
  // Each wait gets a new number. RunDue resumes only an entry whose number is still the task's
  // latest, so an outdated entry can't wake it early.
  Push(clock, seconds, Kind::Resume, task, ++it->second.wait, leaf);
}

void Scheduler::Invoke(Component& owner, std::string operation, double delay) {
  const std::uint64_t id = next_id_++;
  // The handle tells whether the owner still exists when the call falls due; the raw key serves
  // only for comparing owners. The operation name isn't checked until then.
  invokes_.emplace(id, PendingInvoke{Handle<Component>(&owner), &owner, std::move(operation)});
  Push(WaitClock::Scaled, delay, Kind::Invoke, id, 0, {});
}

void Scheduler::CancelInvokes(const Component& owner, std::string_view operation) {
  std::erase_if(invokes_, [&](const auto& entry) {
    return entry.second.owner_key == &owner &&
           (operation.empty() || entry.second.operation == operation);
  });
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view operation) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& entry) {
    return entry.second.owner_key == &owner && entry.second.operation == operation &&
           entry.second.owner;
  });
}

void Scheduler::After(WaitClock clock, double delay, std::function<void()> work) {
  const std::uint64_t id = next_id_++;
  work_.emplace(id, std::move(work));
  Push(clock, delay, Kind::Work, id, 0, {});
}

void Scheduler::Push(WaitClock clock, double delay, Kind kind, std::uint64_t id,
                     std::uint64_t wait, std::coroutine_handle<> leaf) {
  // A negative delay counts as zero, and even zero waits for a later frame because of the
  // issued_frame test. For NextFrame the due time plays no part.
  const double start = clock == WaitClock::Real ? clock_.unscaledTime() : clock_.frameTime();
  Entry entry{start + std::max(0.0, delay), next_order_++, clock_.frame(), kind, id, wait, leaf};
  switch (clock) {
    case WaitClock::NextFrame: next_frame_.push_back(entry); break;
    case WaitClock::Scaled: scaled_.push(entry); break;
    case WaitClock::Real: real_.push(entry); break;
  }
}

void Scheduler::TakeDue(Queue& queue, double now, std::int64_t frame, std::vector<Entry>& out) {
  // Entries issued this frame are never due; all later ones in the queue are
  // due no earlier, so the first one stops the walk.
  while (!queue.empty() && queue.top().due <= now + kSlack && queue.top().issued_frame < frame) {
    out.push_back(queue.top());
    queue.pop();
  }
}

void Scheduler::RunDue() {
  due_.clear();
  const std::int64_t frame = clock_.frame();
  if (!next_frame_.empty()) {
    // Entries added during the current frame stay behind in their old order.
    auto split = std::stable_partition(next_frame_.begin(), next_frame_.end(),
                                       [frame](const Entry& e) { return e.issued_frame < frame; });
    due_.insert(due_.end(), next_frame_.begin(), split);
    next_frame_.erase(next_frame_.begin(), split);
  }
  TakeDue(scaled_, clock_.frameTime(), frame, due_);
  TakeDue(real_, clock_.unscaledTime(), frame, due_);
  if (due_.empty()) return;
  // The entries come from three sources, so order numbers restore the sequence of issue: a
  // real-time entry with order 5 runs before a scaled one with order 7, even if it fell due later.
  std::sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });

  const std::vector<Entry> batch = std::move(due_);
  due_.clear();
  for (const Entry& e : batch) {
    switch (e.kind) {
      case Kind::Resume: {
        auto it = tasks_.find(e.id);
        // An earlier entry of the same batch may have stopped this task, so it is looked up only
        // now.
        if (it != tasks_.end() && it->second.wait == e.wait && !it->second.cancelled)
          Resume(e.id, e.leaf);
        break;
      }
      case Kind::Invoke: CallInvoke(e.id); break;
      case Kind::Work: {
        auto it = work_.find(e.id);
        if (it == work_.end()) break;
        // The function is moved out and erased first, so it can call After and grow work_ while it
        // runs.
        std::function<void()> work = std::move(it->second);
        work_.erase(it);
        GuardedCall("engine timer", work);
        break;
      }
    }
  }
}

void Scheduler::Resume(std::uint64_t id, std::coroutine_handle<> leaf) {
  Task* task = &tasks_.at(id);
  // While this is set, Stop only marks the task; destroying a coroutine frame that is still
  // executing would be undefined behaviour.
  task->running = true;
  leaf.resume();
  task = &tasks_.at(id);  // the map may have grown while the sequence ran
  task->running = false;
  // The error is read before Finish, which destroys the promise that holds it.
  if (task->root.done() && task->root.promise().error) {
    try {
      std::rethrow_exception(task->root.promise().error);
    } catch (const std::exception& e) {
      Log::Error("Sequence of " + Describe(*task->owner) + " failed: " + e.what());
    } catch (...) {
      Log::Error("Sequence of " + Describe(*task->owner) + " failed");
    }
  }
  if (task->root.done() || task->cancelled) Finish(id);
}

void Scheduler::Finish(std::uint64_t id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  Sequence::CoroutineHandle root = it->second.root;
  const Component* owner = it->second.owner;
  tasks_.erase(it);
  auto owned = tasks_by_owner_.find(owner);
  if (owned != tasks_by_owner_.end()) {
    std::erase(owned->second, id);
    if (owned->second.empty()) tasks_by_owner_.erase(owned);
  }
  // Destroying the frame runs the destructors of its locals, so it comes last, when both maps have
  // already forgotten the task.
  root.destroy();
}

void Scheduler::CallInvoke(std::uint64_t id) {
  auto it = invokes_.find(id);
  if (it == invokes_.end()) return;
  PendingInvoke call = std::move(it->second);
  invokes_.erase(it);
  Component* owner = call.owner.get();
  if (!owner) return;
  const TypeInfo* declaring = nullptr;
  const TypeInfo* type = owner->reflectedType();
  const OperationInfo* op = type ? type->FindOperation(call.operation, &declaring) : nullptr;
  if (!op || op->argument) {
    Log::Error("Cannot call '" + call.operation + "' on " + Describe(*owner) +
               ": no such operation without an argument");
    return;
  }
  GuardedCall(call.operation + " of " + Describe(*owner),
              [&] { op->call(declaring->self_of(owner), nullptr, nullptr); });
}

}  // namespace engine
