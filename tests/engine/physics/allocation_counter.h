#pragma once
// Counts heap allocations (operator new and Bullet's allocator) made while
// a piece of work runs.
#include <functional>

namespace physicstest {

// Installs the counting allocator into Bullet for as long as it lives.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  long During(const std::function<void()>& work);
};

}  // namespace physicstest
