/*
 * Replaces the program's global operator new and delete, and Bullet's allocation functions while
 * an AllocationCounter lives, so that both go through one counting function. Counting is switched
 * on just around the work handed to During; at other times memory is passed on uncounted.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace {
bool g_counting = false;
long g_allocations = 0;

void* Counted(std::size_t size) {
  if (g_counting) ++g_allocations;
  // malloc(0) may return null, which operator new would take for a failure, so a request for
  // nothing asks for one byte.
  return std::malloc(size ? size : 1);
}
void* BulletAlloc(std::size_t size) { return Counted(size); }
void BulletFree(void* memory) { std::free(memory); }
}  // namespace

// Every test of the program allocates through these; only counting is added.
void* operator new(std::size_t size) {
  if (void* memory = Counted(size)) return memory;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* memory = Counted(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace physicstest {

AllocationCounter::AllocationCounter() { btAlignedAllocSetCustom(BulletAlloc, BulletFree); }
// Null pointers give Bullet its default functions back.
AllocationCounter::~AllocationCounter() { btAlignedAllocSetCustom(nullptr, nullptr); }

long AllocationCounter::During(const std::function<void()>& work) {
  // Starting from zero makes each call's result its own, so one counter can measure several pieces
  // of work.
  g_allocations = 0;
  g_counting = true;
  work();
  g_counting = false;
  return g_allocations;
}

}  // namespace physicstest
