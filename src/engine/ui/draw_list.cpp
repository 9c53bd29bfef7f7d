#include "engine/ui/draw_list.h"

namespace engine {

void UiDrawList::AddQuad(const UiVertex corners[4], TextureId texture) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), corners, corners + 4);
  const std::uint32_t first = static_cast<std::uint32_t>(indices.size());
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  if (!commands.empty() && commands.back().texture == texture && !commands.back().clipped) {
    commands.back().index_count += 6;
    return;
  }
  commands.push_back(UiDrawCommand{texture, first, 6, false, {}});
}

void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
}

}  // namespace engine
