/*
 * Checks the geometry of the built-in meshes: size, facing, closed surfaces and triangle count.
 * BuiltinMesh runs once per row of the Shapes table and looks its mesh up by name, while the plain
 * tests loop over the shapes they concern. Triangles are read as three consecutive indices into
 * the vertex list, and their order decides which way a face looks. ExpectClosed works on corner
 * positions, as flat shading gives each face its own vertices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/mesh_data.h"
#include "platform/rendering.h"

namespace {

// Rows with closed set to false are flat sheets through the origin. Their faces have no inside, so
// the outward check is left out for them.
struct MeshCase {
  const char* name;
  Vector3 size;
  bool closed;
};

class BuiltinMesh : public ::testing::TestWithParam<MeshCase> {
 protected:
  const Mesh& mesh() const {
    const Mesh* found = Mesh::Find(GetParam().name);
    EXPECT_NE(found, nullptr);
    return *found;
  }
};

using Point = std::tuple<long, long, long>;
// Rounds to steps of 1/10000 so that corners computed along different ways become equal map keys:
// 0.5 and 0.50001 both give 5000.
Point Quantised(Vector3 p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST_P(BuiltinMesh, HasTheSizeContentExpects) {
  const Bounds bounds = mesh().bounds();
  const Vector3 size = GetParam().size;
  EXPECT_NEAR(bounds.size().x, size.x, 1e-4f);
  EXPECT_NEAR(bounds.size().y, size.y, 1e-4f);
  EXPECT_NEAR(bounds.size().z, size.z, 1e-4f);
  EXPECT_NEAR(bounds.center.magnitude(), 0.0f, 1e-4f) << "centred on the origin";
}

TEST_P(BuiltinMesh, FacesPointOutwardAndWindClockwiseFromOutside) {
  const engine::MeshData& data = mesh().data();
  ASSERT_EQ(data.indices.size() % 3, 0u);
  for (std::size_t t = 0; t < data.indices.size(); t += 3) {
    const engine::MeshVertex& a = data.vertices[data.indices[t]];
    const engine::MeshVertex& b = data.vertices[data.indices[t + 1]];
    const engine::MeshVertex& c = data.vertices[data.indices[t + 2]];
    // The cross product takes its direction from the index order. A triangle wound the wrong way
    // gives the opposite vector, and its dot product with the stored normals is about -1 instead
    // of 1.
    const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position).normalized();
    for (const engine::MeshVertex* v : {&a, &b, &c}) {
      ASSERT_NEAR(Vector3::Dot(v->normal, face), 1.0f, 1e-3f) << "flat: every corner has the face normal";
    }
    const Vector3 centre = (a.position + b.position + c.position) / 3.0f;
    if (GetParam().closed) {
      // Convex and centred: the face looks away from the middle.
      EXPECT_GT(Vector3::Dot(face, centre), 0.0f) << "triangle " << t / 3;
    }
  }
}

// Counts each edge by direction. Triangle a, b, c walks a to b, b to c and c to a; in a closed
// surface the neighbour across a to b walks b to a. A missing reverse is a hole, and a count of
// two means a doubled or flipped triangle.
void ExpectClosed(const engine::MeshData& data) {
  std::map<std::pair<Point, Point>, int> edges;
  for (std::size_t t = 0; t < data.indices.size(); t += 3) {
    for (int k = 0; k < 3; ++k) {
      const Point from = Quantised(data.vertices[data.indices[t + k]].position);
      // The modulo closes the triangle: for k = 2 the edge runs from the third corner back to the
      // first.
      const Point to = Quantised(data.vertices[data.indices[t + (k + 1) % 3]].position);
      ++edges[{from, to}];
    }
  }
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << "an edge walked twice the same way";
    EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "an open edge";
  }
}

// For the cube this means 12 triangles with 36 directed edges, which pair up into 18.
TEST(SolidMeshes, ShareEveryEdgeWithOneTurnedTheOtherWay) {
  for (const char* name : {"Cube", "Sphere", "Capsule", "Cylinder"}) {
    SCOPED_TRACE(name);
    ExpectClosed(Mesh::Find(name)->data());
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltinMesh,
                         ::testing::Values(MeshCase{"Cube", {1, 1, 1}, true}, MeshCase{"Sphere", {1, 1, 1}, true},
                                           MeshCase{"Capsule", {1, 2, 1}, true},
                                           MeshCase{"Cylinder", {1, 2, 1}, true},
                                           MeshCase{"Plane", {10, 0, 10}, false},
                                           MeshCase{"Quad", {1, 1, 0}, false}),
                         [](const ::testing::TestParamInfo<MeshCase>& param) { return std::string(param.param.name); });

// These sheets have one visible side. The plane must be seen from above, and the quad by a camera
// that stands behind it on z and looks forward.
TEST(SurfaceMeshes, FaceTheirViewers) {
  for (const auto& [name, facing] : {std::pair{"Plane", Vector3::up()}, std::pair{"Quad", Vector3::back()}}) {
    for (const engine::MeshVertex& v : Mesh::Find(name)->data().vertices) ASSERT_EQ(v.normal, facing) << name;
  }
}

TEST(SurfaceMeshes, StayLowPoly) {
  for (const char* name : {"Cube", "Sphere", "Capsule", "Cylinder"}) {
    EXPECT_LE(Mesh::Find(name)->triangleCount(), 300) << name;
  }
  EXPECT_EQ(Mesh::Find("Cube")->triangleCount(), 12);
  EXPECT_EQ(Mesh::Find("Teapot"), nullptr);
}

}  // namespace
