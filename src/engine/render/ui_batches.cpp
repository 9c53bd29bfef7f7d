#include "engine/render/ui_batches.h"

namespace engine {

void UiBatches::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
}

UiRange UiBatches::Append(const std::vector<const UiLayer*>& layers) {
  UiRange range{commands.size(), commands.size()};
  for (const UiLayer* layer : layers) {
    const UiDrawList& list = layer->list;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const auto first = static_cast<std::uint32_t>(indices.size());
    vertices.insert(vertices.end(), list.vertices.begin(), list.vertices.end());
    for (std::uint32_t index : list.indices) indices.push_back(base + index);
    for (const UiDrawCommand& command : list.commands) {
      if (command.index_count == 0) continue;
      const std::uint32_t start = first + command.first_index;
      UiDrawCommand* last = range.end > range.begin ? &commands.back() : nullptr;
      if (last && last->texture == command.texture && last->first_index + last->index_count == start) {
        last->index_count += command.index_count;
      } else {
        commands.push_back(UiDrawCommand{command.texture, start, command.index_count});
        ++range.end;
      }
    }
  }
  return range;
}

}  // namespace engine
