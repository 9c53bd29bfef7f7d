/*
 * Gathers UI triangles into shared vertex and index arrays, with commands marking runs of one
 * texture.
 */
#include "engine/ui/draw_list.h"

namespace engine {

void UiDrawList::Extend(TextureId texture, std::uint32_t first_index, std::uint32_t count) {
  // Only the last command may grow, which keeps drawing order. Its indices end where the new ones
  // start, so raising the count covers them.
  if (!commands.empty() && commands.back().texture == texture) {
    commands.back().index_count += count;
    return;
  }
  commands.push_back(UiDrawCommand{texture, first_index, count});
}

void UiDrawList::AddQuad(const UiVertex corners[4], TextureId texture) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), corners, corners + 4);
  const auto first = static_cast<std::uint32_t>(indices.size());
  // Two triangles share the first and third corners: with base 4 the indices are 4, 5, 6 and 4, 6,
  // 7.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  Extend(texture, first, 6);
}

void UiDrawList::AddTriangle(const UiVertex corners[3], TextureId texture) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), corners, corners + 3);
  const auto first = static_cast<std::uint32_t>(indices.size());
  indices.insert(indices.end(), {base, base + 1, base + 2});
  Extend(texture, first, 3);
}

void UiDrawList::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
}

}  // namespace engine
