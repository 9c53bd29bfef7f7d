/*
 * Builds cube, sphere, capsule, cylinder, plane and quad as flat-shaded triangle meshes. Each
 * Build function feeds corners to a FlatBuilder, directly or through AddLatitudeBands, AddTube and
 * AddCap, and ends with Finish, which works out the bounds and moves the mesh out. Callers pass an
 * outward direction instead of minding the winding, which Triangle settles. Triangles share no
 * vertices, because each vertex carries its own triangle's normal.
 */
#include "engine/render/mesh_builder.h"

#include <utility>

namespace engine {

namespace {

constexpr int kRoundSegments = 12;  // around the Y axis
constexpr int kSphereRings = 8;     // pole to pole
constexpr int kCapRings = 3;        // per capsule half-sphere
constexpr float kRadius = 0.5f;

struct Corner {
  Vector3 position;
  Vector2 uv;
};

// Collects flat-shaded triangles, turning each to face `outward`.
class FlatBuilder {
 public:
  explicit FlatBuilder(std::string name) { mesh_.name = std::move(name); }

  // The cross product gives the normal for the order a, b, c. If it points against `outward`, b
  // and c trade places and the normal flips, so winding and normal stay in step. Only the side
  // `outward` points to matters, not its length.
  void Triangle(Corner a, Corner b, Corner c, Vector3 outward) {
    Vector3 normal = Vector3::Cross(b.position - a.position, c.position - a.position);
    // The length is twice the triangle's area, so this drops areas under 5e-7, which also keeps
    // Normalize away from a zero vector.
    if (normal.sqrMagnitude() < 1e-12f) return;  // a pole's sliver
    if (Vector3::Dot(normal, outward) < 0.0f) {
      std::swap(b, c);
      normal = -normal;
    }
    normal.Normalize();
    for (const Corner& corner : {a, b, c}) {
      // The index is the vertex count before the push, so indices simply run 0, 1, 2 and on.
      mesh_.indices.push_back(static_cast<std::uint32_t>(mesh_.vertices.size()));
      mesh_.vertices.push_back(MeshVertex{corner.position, normal, corner.uv});
    }
  }

  // A convex quad a b c d (in order around its edge).
  void Quad(Corner a, Corner b, Corner c, Corner d, Vector3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }

  MeshData Finish() {
    // front() needs a vertex, so at least one triangle must have been kept. The builder's mesh is
    // moved from afterwards; do not add to it again.
    Vector3 low = mesh_.vertices.front().position, high = low;
    for (const MeshVertex& v : mesh_.vertices) {
      low = Vector3::Min(low, v.position);
      high = Vector3::Max(high, v.position);
    }
    mesh_.bounds = Bounds::FromMinMax(low, high);
    return std::move(mesh_);
  }

 private:
  MeshData mesh_;
};

Vector3 Centroid(const Corner& a, const Corner& b, const Corner& c) {
  return (a.position + b.position + c.position) / 3.0f;
}

// Outward from the segment y in [-half, half] of the Y axis.
Vector3 AwayFromAxis(Vector3 point, float half) {
  // With half 0.5, a point at y 0.8 keeps y 0.3, measured from the segment's end, while one at y
  // 0.2 gets y 0 and points straight sideways. With half 0 this is the vector from the origin.
  return point - Vector3{0.0f, Math::Clamp(point.y, -half, half), 0.0f};
}

Vector3 OnCircle(int segment, float radius, float y) {
  // Segment 0 lies on +Z and segment 3 of 12, at 90 degrees, on +X. Segment 12 comes back to the
  // start, but callers give it u = 1 instead of 0, so the texture does not run backwards across
  // the seam.
  const float angle = 2.0f * Math::PI * static_cast<float>(segment) / kRoundSegments;
  return {radius * Math::Sin(angle), y, radius * Math::Cos(angle)};
}

// Bands of latitude from `from_deg` to `to_deg` (−90 south pole, 90 north)
// around the centre (0, centre_y, 0); `v_of` maps a latitude to a texture v.
void AddLatitudeBands(FlatBuilder& builder, int bands, float from_deg, float to_deg, float centre_y,
                      float axis_half, float v_from, float v_to) {
  auto point = [&](int segment, int band) {
    // For the sphere's 8 bands from -90 to 90, band 2 gives t = 0.25 and latitude -45: a ring of
    // radius 0.354 at y = -0.354.
    const float t = static_cast<float>(band) / static_cast<float>(bands);
    const float latitude = (from_deg + (to_deg - from_deg) * t) * Math::Deg2Rad;
    const Vector3 ring = OnCircle(segment, kRadius * Math::Cos(latitude), centre_y + kRadius * Math::Sin(latitude));
    return Corner{ring, {static_cast<float>(segment) / kRoundSegments, v_from + (v_to - v_from) * t}};
  };
  for (int band = 0; band < bands; ++band) {
    for (int s = 0; s < kRoundSegments; ++s) {
      const Corner a = point(s, band), b = point(s + 1, band);
      const Corner c = point(s + 1, band + 1), d = point(s, band + 1);
      // At a pole two corners of the band meet, so one of these two triangles has no area and
      // Triangle drops it.
      builder.Triangle(a, b, c, AwayFromAxis(Centroid(a, b, c), axis_half));
      builder.Triangle(a, c, d, AwayFromAxis(Centroid(a, c, d), axis_half));
    }
  }
}

void AddTube(FlatBuilder& builder, float bottom, float top, float v_from, float v_to) {
  for (int s = 0; s < kRoundSegments; ++s) {
    const float u0 = static_cast<float>(s) / kRoundSegments, u1 = static_cast<float>(s + 1) / kRoundSegments;
    const Corner a{OnCircle(s, kRadius, bottom), {u0, v_from}}, b{OnCircle(s + 1, kRadius, bottom), {u1, v_from}};
    const Corner c{OnCircle(s + 1, kRadius, top), {u1, v_to}}, d{OnCircle(s, kRadius, top), {u0, v_to}};
    // The middle of the diagonal a-c is the quad's centre. Both callers centre the tube on y = 0,
    // so the direction is purely sideways.
    builder.Quad(a, b, c, d, AwayFromAxis((a.position + c.position) * 0.5f, 0.0f));
  }
}

void AddCap(FlatBuilder& builder, float y) {
  // The sign of y picks the facing, so a cap at y = 0 would face down. Adding 0.5 to x and z fits
  // the disc of radius 0.5 into the unit texture square.
  const Vector3 outward{0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f};
  const Corner centre{{0.0f, y, 0.0f}, {0.5f, 0.5f}};
  for (int s = 0; s < kRoundSegments; ++s) {
    const Vector3 p0 = OnCircle(s, kRadius, y), p1 = OnCircle(s + 1, kRadius, y);
    builder.Triangle(centre, {p0, {0.5f + p0.x, 0.5f + p0.z}}, {p1, {0.5f + p1.x, 0.5f + p1.z}}, outward);
  }
}

}  // namespace

MeshData BuildCube() {
  FlatBuilder builder("Cube");
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-0.5f, 0.5f}) {
      // Two axes span the face; the third is fixed at ±0.5.
      const int u_axis = (axis + 1) % 3, v_axis = (axis + 2) % 3;
      // For axis 1 (Y), u runs along Z and v along X: corner(1, 0) on side 0.5 is (-0.5, 0.5,
      // 0.5).
      auto corner = [&](float u, float v) {
        Vector3 p;
        p[axis] = side;
        p[u_axis] = u - 0.5f;
        p[v_axis] = v - 0.5f;
        return Corner{p, {u, v}};
      };
      Vector3 outward;
      outward[axis] = side;
      builder.Quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1), outward);
    }
  }
  return builder.Finish();
}

MeshData BuildSphere() {
  FlatBuilder builder("Sphere");
  AddLatitudeBands(builder, kSphereRings, -90.0f, 90.0f, 0.0f, 0.0f, 0.0f, 1.0f);
  return builder.Finish();
}

MeshData BuildCapsule() {
  FlatBuilder builder("Capsule");
  // The half-spheres are centred on the tube's ends at y = ±0.5, so the capsule reaches from -1 to
  // 1. The three parts meet at v = 0.25 and 0.75, which keeps the texture continuous; a change to
  // one range must be matched in its neighbour.
  AddLatitudeBands(builder, kCapRings, -90.0f, 0.0f, -0.5f, 0.5f, 0.0f, 0.25f);
  AddTube(builder, -0.5f, 0.5f, 0.25f, 0.75f);
  AddLatitudeBands(builder, kCapRings, 0.0f, 90.0f, 0.5f, 0.5f, 0.75f, 1.0f);
  return builder.Finish();
}

MeshData BuildCylinder() {
  FlatBuilder builder("Cylinder");
  // The caps must sit at the tube's two ends, or the cylinder would be left open.
  AddTube(builder, -1.0f, 1.0f, 0.0f, 1.0f);
  AddCap(builder, -1.0f);
  AddCap(builder, 1.0f);
  return builder.Finish();
}

MeshData BuildPlane() {
  // Ten cells a side, so point lights and fog, lit per vertex, fall off smoothly.
  constexpr int kCells = 10;
  // Ten cells over ten units make each cell 1 unit wide: 100 quads, 200 triangles, 600 vertices.
  constexpr float kSize = 10.0f;
  FlatBuilder builder("Plane");
  auto corner = [](int i, int j) {
    const float u = static_cast<float>(i) / kCells, v = static_cast<float>(j) / kCells;
    return Corner{{(u - 0.5f) * kSize, 0.0f, (v - 0.5f) * kSize}, {u, v}};
  };
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j)
      builder.Quad(corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1), Vector3::up());
  }
  return builder.Finish();
}

MeshData BuildQuad() {
  FlatBuilder builder("Quad");
  const Corner a{{-0.5f, -0.5f, 0.0f}, {0, 0}}, b{{0.5f, -0.5f, 0.0f}, {1, 0}};
  const Corner c{{0.5f, 0.5f, 0.0f}, {1, 1}}, d{{-0.5f, 0.5f, 0.0f}, {0, 1}};
  // One-sided: both triangles face back, and no second pair covers the front.
  builder.Quad(a, b, c, d, Vector3::back());
  return builder.Finish();
}

}  // namespace engine
