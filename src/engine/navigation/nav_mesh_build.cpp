/*
 * Turns triangles into a Detour mesh in two steps joined by plain bytes. BuildNavMeshData runs
 * Recast from heightfield to polygons and returns one tile's data, and NavMeshFromData makes a
 * mesh of such bytes. Because the bytes stand between them, a stored copy can take the place of
 * the whole Recast run. Failure travels as an empty vector from the first step and becomes a null
 * mesh in the second.
 */
#include "engine/navigation/nav_mesh_build.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>

namespace engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Frees a Recast object at scope end, so each early return of the build releases what was
// allocated up to there.
template <class T, void (*Free)(T*)>
struct RecastPtr {
  T* p;
  ~RecastPtr() { Free(p); }
  T& operator*() const { return *p; }
  T* operator->() const { return p; }
};

}  // namespace

rcConfig RecastConfig(const NavigationSettings& s, const TriangleSoup& soup) {
  rcConfig cfg{};
  // A third of the radius across, half that high: Recast's usual resolution.
  cfg.cs = s.agent_radius / 3.0f;
  cfg.ch = cfg.cs / 2.0f;
  cfg.walkableSlopeAngle = s.agent_slope;
  // Sizes in cells are rounded to the cautious side: headroom and radius up, climb down. With the
  // default agent cs is 0.167 and ch 0.083, so height 2.0 gives 24 cells, radius 0.5 gives 3, and
  // climb 0.4 gives 4.8, cut to 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agent_climb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  // Six is the most vertices a Detour polygon holds; dtCreateNavMeshData refuses more.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = 6.0f * cfg.cs;
  cfg.detailSampleMaxError = cfg.ch;
  // The grid size follows from the bounds and cs, so both must be set before it is computed.
  rcCalcBounds(soup.vertices.data(), soup.vertexCount(), cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

std::vector<unsigned char> BuildNavMeshData(const TriangleSoup& soup, const NavigationSettings& settings) {
  // Must come before RecastConfig, since rcCalcBounds reads the first vertex without asking
  // whether there is one.
  if (soup.triangleCount() == 0) return {};
  rcContext ctx(false);
  rcConfig cfg = RecastConfig(settings, soup);

  RecastPtr<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return {};
  // Triangles start as unwalkable and only those within the slope limit are marked. Steep ones are
  // still rasterized, so they stand as obstacles.
  std::vector<unsigned char> areas(static_cast<std::size_t>(soup.triangleCount()), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.vertices.data(), soup.vertexCount(),
                          soup.indices.data(), soup.triangleCount(), areas.data());
  if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), soup.vertexCount(), soup.indices.data(), areas.data(),
                            soup.triangleCount(), *solid, cfg.walkableClimb))
    return {};
  // The order matters: this filter makes low obstacles walkable again and would undo the ledge
  // filter's work if it ran after it.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> compact{rcAllocCompactHeightfield()};
  // Each step feeds the next. Erosion pulls the walkable area in by the agent's radius, so a path
  // along the mesh's rim keeps the agent's body off the wall, and the regions are grown from the
  // distance field of what is left.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return {};

  RecastPtr<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
  if (!rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
  RecastPtr<rcPolyMesh, rcFreePolyMesh> polys{rcAllocPolyMesh()};
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) || polys->npolys == 0) return {};
  RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail{rcAllocPolyMeshDetail()};
  if (!rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return {};
  // Recast leaves the flags at zero, and a query filter passes over a polygon that shares no flag
  // with it.
  for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = kWalkableFlag;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // These three are in metres, unlike their namesakes in cfg, which count cells.
  params.walkableHeight = settings.agent_height;
  params.walkableRadius = settings.agent_radius;
  params.walkableClimb = settings.agent_climb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return {};
  // Detour allocated the buffer, so it is copied out and given back with dtFree.
  std::vector<unsigned char> bytes(data, data + size);
  dtFree(data);
  return bytes;
}

NavMeshPtr NavMeshFromData(const std::vector<unsigned char>& bytes) {
  if (bytes.empty()) return nullptr;
  // Detour owns and edits the data it is given (links are written into it).
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
  if (!data) return nullptr;
  std::copy(bytes.begin(), bytes.end(), data);
  NavMeshPtr mesh(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA a mesh that starts well owns the buffer and frees it with itself; after
  // a failure it is still ours to free.
  if (dtStatusFailed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  return mesh;
}

NavMeshPtr BuildNavMesh(const TriangleSoup& soup, const NavigationSettings& settings) {
  return NavMeshFromData(BuildNavMeshData(soup, settings));
}

}  // namespace engine
