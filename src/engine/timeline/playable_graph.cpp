/*
 * Gives game code a view of the nodes that make up one play. A Playable only points to its node,
 * which the graph state owns, so it must not be used after the graph is freed. Reads through an
 * empty Playable or a bad index give zero, null or an empty Playable.
 */
#include "engine/timeline/playable_graph.h"

namespace engine {
namespace {
// Only inputs is measured, so weights must be kept at the same length.
bool InRange(const PlayableNode* node, int index) {
  return node && index >= 0 && static_cast<std::size_t>(index) < node->inputs.size();
}
}  // namespace
}  // namespace engine

int Playable::GetInputCount() const { return node_ ? static_cast<int>(node_->inputs.size()) : 0; }

float Playable::GetInputWeight(int index) const {
  return engine::InRange(node_, index) ? node_->weights[static_cast<std::size_t>(index)] : 0.0f;
}

Playable Playable::GetInput(int index) const {
  return engine::InRange(node_, index) ? Playable(node_->inputs[static_cast<std::size_t>(index)]) : Playable();
}

PlayableBehaviour* Playable::GetBehaviour() const { return node_ ? node_->behaviour.get() : nullptr; }

double Playable::GetTime() const { return node_ ? node_->time : 0.0; }

double Playable::GetDuration() const { return node_ ? node_->duration : 0.0; }

Playable PlayableGraph::CreatePlayable(std::unique_ptr<PlayableBehaviour> behaviour, int inputCount) {
  auto node = std::make_unique<engine::PlayableNode>();
  node->behaviour = std::move(behaviour);
  // A negative count is taken as no inputs.
  const std::size_t inputs = inputCount > 0 ? static_cast<std::size_t>(inputCount) : 0;
  node->inputs.assign(inputs, nullptr);
  node->weights.assign(inputs, 0.0f);
  state_->nodes.push_back(std::move(node));
  // Nodes are held by pointer, so this address stays valid as the list grows.
  return Playable(state_->nodes.back().get());
}

Playable TrackAsset::CreateTrackMixer(PlayableGraph& graph, GameObject&, int inputCount) {
  return graph.CreatePlayable(std::make_unique<PlayableBehaviour>(), inputCount);
}
