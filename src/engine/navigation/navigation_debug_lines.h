#pragma once
// What debug drawing shows of navigation: the mesh's polygon edges (its rim,
// where walking ends, in a stronger colour) and each walking agent's path from
// the agent through its corners to the end, in colours that read on sand and
// on snow.
#include <vector>

#include "platform/math.h"

class dtNavMesh;

namespace engine {

struct MeshEdge {
  Vector3 from;
  Vector3 to;
  bool rim = false;  // no polygon beyond it
};

// Each edge once, shared ones included.
std::vector<MeshEdge> MeshEdges(const dtNavMesh& mesh);
void DrawMeshEdges(const std::vector<MeshEdge>& edges);
void DrawPath(Vector3 from, const Vector3* corners, int count);

}  // namespace engine
