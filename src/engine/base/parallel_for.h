#pragma once
// Runs fn(0) … fn(count - 1) on a few threads, returning when all are done.
// Each call must touch only what is its own; the results are then the same
// as in order. fn must not throw.
#include <cstddef>
#include <functional>

namespace engine {

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& fn);

}  // namespace engine
