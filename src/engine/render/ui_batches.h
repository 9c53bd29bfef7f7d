#pragma once
// A frame's UI layers joined into one vertex and one index list, so the frame
// uploads them once; the draws of layers drawn with one matrix that share a
// texture become one where no draw between them overlaps, so every pixel
// sees the same draws in the same order.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ui/draw_list.h"

namespace engine {

struct UiRange {
  std::size_t begin = 0;  // into UiBatches::commands
  std::size_t end = 0;
};

struct UiBatches {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;  // none empty

  void Clear();
  // The layers' draws, as drawn one after another with one matrix.
  UiRange Append(const std::vector<const UiLayer*>& layers);
};

}  // namespace engine
