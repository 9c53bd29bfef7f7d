/*
 * Turns a navigation mesh and agents' paths into coloured debug lines. MeshEdges walks the tiles
 * once and returns a list that can be kept and drawn every frame by DrawMeshEdges, while DrawPath
 * draws straight from the corners it is given. Both kinds of line are raised by the same lift.
 */
#include "engine/navigation/navigation_debug_lines.h"

#include <recastnavigation/DetourNavMesh.h>

#include "platform/rendering.h"

namespace engine {

namespace {

// Above the surface the lines trace, so the ground does not hide them.
constexpr float kLift = 0.1f;
constexpr Color kInnerEdge{0.15f, 0.25f, 0.85f, 1.0f};  // deep blue
constexpr Color kRim{0.85f, 0.1f, 0.75f, 1.0f};        // magenta
constexpr Color kPath{0.9f, 0.05f, 0.05f, 1.0f};       // red

Vector3 Lifted(const float* v) { return {v[0], v[1] + kLift, v[2]}; }

}  // namespace

std::vector<MeshEdge> MeshEdges(const dtNavMesh& mesh) {
  std::vector<MeshEdge> edges;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // A tile slot without a header holds no tile.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      for (int j = 0; j < poly.vertCount; ++j) {
        // Detour stores 0 for no neighbour, otherwise the neighbour's index plus one, or a value
        // with DT_EXT_LINK set for an edge on the tile's border. Polygon 2 with the value 1
        // borders polygon 0, which has already drawn the edge.
        const unsigned short neighbour = poly.neis[j];
        const bool inner = neighbour != 0 && !(neighbour & DT_EXT_LINK);
        // A shared edge is drawn by the first of its two polygons.
        if (inner && neighbour - 1 < p) continue;
        const float* a = &tile->verts[poly.verts[j] * 3];
        const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
        edges.push_back({Lifted(a), Lifted(b), neighbour == 0});
      }
    }
  }
  return edges;
}

void DrawMeshEdges(const std::vector<MeshEdge>& edges) {
  for (const MeshEdge& edge : edges) Debug::DrawLine(edge.from, edge.to, edge.rim ? kRim : kInnerEdge);
}

void DrawPath(Vector3 from, const Vector3* corners, int count) {
  const Vector3 lift{0.0f, kLift, 0.0f};
  for (int i = 0; i < count; ++i) {
    Debug::DrawLine(from + lift, corners[i] + lift, kPath);
    // Kept without the lift, which is added afresh to both ends of each line.
    from = corners[i];
  }
}

}  // namespace engine
