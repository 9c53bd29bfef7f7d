#pragma once
// What the UI hands the renderer each frame: triangles in layers, drawn in
// order. Screen-space layers are in pixels of the drawable area with the
// origin at the bottom left; world-space layers (floating life bars) carry the
// matrix that places their canvas in the world and are drawn with the scene's
// depth.
#include <cstdint>
#include <vector>

#include "engine/render/texture_store.h"
#include "platform/math.h"

namespace engine {

// u runs right and v down from the texture's first (top) row, as the texture
// store's images are laid out. Colours are straight (not premultiplied) alpha.
struct UiVertex {
  float x, y;
  float u, v;
  Color color;
};

struct UiDrawCommand {
  TextureId texture = kWhiteTexture;
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  // A quad from its four corners (bottom left, bottom right, top right, top
  // left); joins the previous command when the texture matches.
  void AddQuad(const UiVertex corners[4], TextureId texture);
  // The same for one triangle (radial fills).
  void AddTriangle(const UiVertex corners[3], TextureId texture);
  void Clear();

 private:
  void Extend(TextureId texture, std::uint32_t first_index, std::uint32_t count);
};

struct UiLayer {
  bool world_space = false;
  Matrix4x4 canvas_to_world;  // world space only: canvas units to world
  int sorting_order = 0;
  UiDrawList list;
};

}  // namespace engine
