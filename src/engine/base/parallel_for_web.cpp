#include "engine/base/parallel_for.h"

namespace engine {

// The page runs without threads (no cross-origin isolation needed): the
// pieces run one after another, in order.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& fn) {
  for (std::size_t i = 0; i < count; ++i) fn(i);
}

}  // namespace engine
