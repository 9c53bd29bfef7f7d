#pragma once
// The playables of one play: nodes owned by the graph, inputs pointing to
// nodes of the same graph, the weights the director sets each evaluation.
#include <memory>
#include <vector>

#include "platform/timeline.h"

namespace engine {

struct PlayableNode {
  std::unique_ptr<PlayableBehaviour> behaviour;
  std::vector<PlayableNode*> inputs;
  std::vector<float> weights;
  // A clip's: seconds into the clip, and its length.
  double time = 0.0;
  double duration = 0.0;
};

struct PlayableGraphState {
  std::vector<std::unique_ptr<PlayableNode>> nodes;
};

}  // namespace engine
