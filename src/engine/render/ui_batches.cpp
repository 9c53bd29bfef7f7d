#include "engine/render/ui_batches.h"

#include <algorithm>

namespace engine {

namespace {

struct Bounds {
  float x0, y0, x1, y1;
  void Grow(const Bounds& b) {
    x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
    x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
  }
  // Touching, or nearer than a unit, counts: a shared edge's pixels are not
  // worth reasoning about.
  bool Near(const Bounds& b) const {
    return x0 <= b.x1 + 1.0f && b.x0 <= x1 + 1.0f && y0 <= b.y1 + 1.0f && b.y0 <= y1 + 1.0f;
  }
};

struct Piece {
  const UiDrawList* list;
  std::uint32_t vertex_base;
  UiDrawCommand command;
};

struct Group {
  TextureId texture;
  Bounds bounds;
  std::vector<Piece> pieces;
};

Bounds BoundsOf(const UiDrawList& list, const UiDrawCommand& command) {
  Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
  for (std::uint32_t i = command.first_index; i < command.first_index + command.index_count; ++i) {
    const UiVertex& v = list.vertices[list.indices[i]];
    b.Grow({v.x, v.y, v.x, v.y});
  }
  return b;
}

}  // namespace

void UiBatches::Clear() {
  vertices.clear();
  indices.clear();
  commands.clear();
}

// A draw may move ahead of the draws before it that it does not touch, to
// join an earlier one of its texture: blending only mixes what overlaps, so
// the pixels stay the same.
UiRange UiBatches::Append(const std::vector<const UiLayer*>& layers) {
  std::vector<Group> groups;
  for (const UiLayer* layer : layers) {
    const UiDrawList& list = layer->list;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), list.vertices.begin(), list.vertices.end());
    for (const UiDrawCommand& command : list.commands) {
      if (command.index_count == 0) continue;
      const Bounds bounds = BoundsOf(list, command);
      Group* target = nullptr;
      for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        if (g->texture == command.texture) {
          target = &*g;
          break;
        }
        if (g->bounds.Near(bounds)) break;
      }
      if (!target) target = &groups.emplace_back(Group{command.texture, bounds, {}});
      target->bounds.Grow(bounds);
      target->pieces.push_back(Piece{&list, base, command});
    }
  }
  UiRange range{commands.size(), commands.size()};
  for (const Group& group : groups) {
    const auto first = static_cast<std::uint32_t>(indices.size());
    for (const Piece& piece : group.pieces) {
      const auto from = piece.list->indices.begin() + piece.command.first_index;
      for (auto i = from; i != from + piece.command.index_count; ++i) indices.push_back(piece.vertex_base + *i);
    }
    commands.push_back(UiDrawCommand{group.texture, first, static_cast<std::uint32_t>(indices.size()) - first});
    ++range.end;
  }
  return range;
}

}  // namespace engine
