#pragma once
// Work that other threads (outside services) hand to the game thread.
//
// Determinism: every outside operation holds a PendingOperation while it is in
// flight. A deterministic loop waits at the end of a frame until none is left
// (each operation bounds itself with its own timeout), so a reply always
// reaches the game at the frame after its request, whatever the wall clock did.
#include <chrono>
#include <functional>

namespace engine {

// Thread-safe.
void PostToMainThread(std::function<void()> work);

// Game thread: runs everything posted so far, in posting order.
void RunMainThreadQueue();

// Drops what was posted and not yet run (a run ending).
void DiscardMainThreadQueue();

// Blocks until no operation is pending or `limit` has passed; true when none is.
bool WaitForPendingOperations(std::chrono::milliseconds limit);

class PendingOperation {
 public:
  PendingOperation();
  ~PendingOperation();
  PendingOperation(const PendingOperation&) = delete;
  PendingOperation& operator=(const PendingOperation&) = delete;
};

}  // namespace engine
