#pragma once
// The built-in low-poly meshes, in the sizes content expects: a 1 m cube, a
// 1 m sphere, a 2 m capsule and cylinder along Y (radius 0.5), a 10 × 10 m
// plane facing +Y and a 1 m quad facing −Z (toward a camera in front of it).
#include "engine/render/mesh_data.h"

namespace engine {

MeshData BuildCube();
MeshData BuildSphere();
MeshData BuildCapsule();
MeshData BuildCylinder();
MeshData BuildPlane();
MeshData BuildQuad();

}  // namespace engine
