// Built meshes are kept in the data folder by a hash of their input: a later
// run with the same input reads the file, and a file that cannot be trusted is
// rebuilt into a mesh that walks exactly as a fresh one.
#include <fstream>
#include <optional>
#include <vector>

#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/static_geometry.h"
#include "navigation_world.h"
#include "support/cache_damage.h"
#include "support/case_names.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace navtest {
namespace {

namespace fs = std::filesystem;
using engine::NavigationSystem;

// The corners of the path around the wall, on the current mesh.
std::vector<float> CornersAroundTheWall() {
  // Asks Detour directly, without an agent: both ends are snapped to the mesh, a corridor of
  // polygons is found between them and then pulled tight into corners. Callers compare the result
  // with ==, so two meshes count as equal here when they give the same floats.
  dtNavMeshQuery query;
  EXPECT_TRUE(dtStatusSucceed(query.init(NavigationSystem::Get().mesh(), 2048)));
  const dtQueryFilter filter;
  // Detour takes the reach as half extents, so the search box goes 2 m each way from the point.
  const float start[3] = {0.0f, 0.0f, -5.0f}, end[3] = {3.0f, 0.0f, 5.0f}, reach[3] = {2.0f, 2.0f, 2.0f};
  dtPolyRef from = 0, to = 0, path[256];
  float on_from[3], on_to[3];
  query.findNearestPoly(start, reach, &filter, &from, on_from);
  query.findNearestPoly(end, reach, &filter, &to, on_to);
  int count = 0;
  query.findPath(from, to, on_from, on_to, &filter, path, &count, 256);
  // Three floats a corner, with room for 32 corners; the vector is cut to the number found below,
  // so unused zeros never enter a comparison.
  std::vector<float> corners(3 * 32);
  int corner_count = 0;
  query.findStraightPath(on_from, on_to, path, count, corners.data(), nullptr, nullptr, &corner_count, 32);
  corners.resize(static_cast<std::size_t>(corner_count) * 3);
  // The start, at least one corner at an end of the wall, and the goal make three. A count of two
  // would mean a straight line through the wall.
  EXPECT_GE(corner_count, 3) << "it goes round the wall";
  return corners;
}

class MeshCacheTest : public ::testing::Test, protected NavigationWorld {
 protected:
  MeshCacheTest() {
    Floor();
    StaticBox("Wall", {0.0f, 1.0f, 0.0f}, {10.0f, 2.0f, 1.0f});
  }

  // A fresh start of navigation over the same scene, as a new run makes.
  void Run(const fs::path& folder, engine::NavigationSettings settings = {}) {
    // Attaching again starts the counts from zero, so Built() and Cached() speak of the latest run
    // alone. EnsureMesh then has the mesh built or read at once, with no frame to wait for.
    engine::AttachNavigation(world, settings, folder);
    ASSERT_TRUE(NavigationSystem::Get().EnsureMesh());
  }
  fs::path File(engine::NavigationSettings settings = {}) const {
    // The name is worked out from the colliders now in the world and the given settings. It
    // matches the file of a run as long as neither has changed since.
    return engine::NavMeshCache(cache).FileFor(
        engine::NavMeshKey(engine::CollectStaticGeometry(world), settings));
  }
  int Built() const { return NavigationSystem::Get().meshesBuilt(); }
  int Cached() const { return NavigationSystem::Get().meshesCached(); }

  testing_support::LogCapture log;
  testing_support::TempDir data;
  // Initialised from data, so it must stay declared after it: members are constructed in the order
  // of declaration.
  const fs::path cache = data.path() / "navmesh";
};

TEST_F(MeshCacheTest, TheSecondRunReadsTheMeshTheFirstBuilt) {
  Run(cache);
  EXPECT_EQ(Built(), 1);
  EXPECT_EQ(Cached(), 0);
  ASSERT_TRUE(fs::is_regular_file(File()));
  const std::vector<float> fresh = CornersAroundTheWall();

  Run(cache);
  EXPECT_EQ(Built(), 0);
  EXPECT_EQ(Cached(), 1);
  EXPECT_EQ(CornersAroundTheWall(), fresh);
  // Equal corners show that queries work on the mesh read from the file; this walk shows that an
  // agent can use it too.
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, -5.0f});
  ASSERT_TRUE(agent.SetDestination({3.0f, 0.0f, 5.0f}));
  EXPECT_TRUE(RunUntil([&] { return Arrived(agent); }));

  // The scene is unchanged and the default mesh is still in the folder, but the radius is part of
  // the key, so that file is not picked up.
  Run(cache, engine::NavigationSettings{.agent_radius = 0.3f});
  EXPECT_EQ(Built(), 1) << "other settings, another mesh";
  EXPECT_TRUE(log.problems().empty());
}

struct DamageCase {
  std::string name;
  std::optional<testing_support::CacheDamage> damage;  // none: what another agent's build wrote
};

class DamagedCacheTest : public MeshCacheTest, public ::testing::WithParamInterface<DamageCase> {
 protected:
  void Spoil(const fs::path& file) {
    // A case with a damage value is finished here; the rest of the method serves the case without
    // one.
    if (GetParam().damage) return testing_support::Spoil(file, *GetParam().damage);
    // What another agent's build wrote, under this input's name.
    const engine::NavigationSettings other{.agent_radius = 0.3f};
    // This run writes a sound file under its own name, which is then copied over the expected one,
    // so the content is intact but belongs to another input. It also leaves the mesh for the
    // smaller agent in use, so the test must call Run(cache) again before it looks at corners.
    Run(cache, other);
    fs::copy_file(File(other), file, fs::copy_options::overwrite_existing);
  }
};

// Three runs over one scene: the first writes the file that is then spoiled, the second must
// reject it and build, and the third must read what the second wrote.
TEST_P(DamagedCacheTest, IsRebuiltIntoTheFreshMeshAndWrittenAnew) {
  Run(cache);
  const std::vector<float> fresh = CornersAroundTheWall();
  Spoil(File());

  Run(cache);
  EXPECT_EQ(Built(), 1);
  EXPECT_EQ(Cached(), 0);
  EXPECT_EQ(CornersAroundTheWall(), fresh);

  Run(cache);
  EXPECT_EQ(Cached(), 1) << "the rebuilt mesh was written back";
  EXPECT_EQ(CornersAroundTheWall(), fresh);
  // The += appends to the file name itself, where / would name an entry below it. The check is
  // that no temporary file stays beside the finished one.
  EXPECT_FALSE(fs::exists(fs::path(File()) += ".tmp"));
  // A rejected file is handled quietly: rebuilding is the normal answer and must not show up as a
  // problem in the log.
  EXPECT_TRUE(log.problems().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedCacheTest,
                         ::testing::Values(DamageCase{"FlippedByte", testing_support::CacheDamage::FlippedByte},
                                           DamageCase{"Truncated", testing_support::CacheDamage::Truncated},
                                           DamageCase{"ExtraBytes", testing_support::CacheDamage::ExtraBytes},
                                           DamageCase{"Empty", testing_support::CacheDamage::Empty},
                                           DamageCase{"WrongVersion", testing_support::CacheDamage::WrongVersion},
                                           DamageCase{"FromOtherSettings", std::nullopt}),
                         testing_support::ByName{});

TEST_F(MeshCacheTest, ADirectoryInTheFilesPlaceIsBuiltAroundAndLoggedOnce) {
  // The directory takes the very name the cache file would have. The entry inside keeps it from
  // being empty, so a plain remove or a rename over it cannot clear the way.
  fs::create_directories(File() / "inside");
  Run(cache);
  EXPECT_EQ(Built(), 1);
  const std::vector<float> fresh = CornersAroundTheWall();
  world.SetBuildList({"Same"}, [this](engine::World&, int) {
    Floor();
    StaticBox("Wall", {0.0f, 1.0f, 0.0f}, {10.0f, 2.0f, 1.0f});
  });
  // The scene is loaded again within the same run, with no new attach, so the count goes on from 1
  // to 2. The blocked file is met a second time, yet the log must still hold a single warning.
  world.LoadNow(0);
  ASSERT_TRUE(NavigationSystem::Get().EnsureMesh());
  EXPECT_EQ(Built(), 2) << "the same scene again, with nothing to read";
  EXPECT_EQ(CornersAroundTheWall(), fresh);
  ASSERT_EQ(log.warnings().size(), 1u) << "once a run";
  EXPECT_NE(log.warnings()[0].find("without a cache"), std::string::npos) << log.warnings()[0];
}

TEST_F(MeshCacheTest, AFolderThatCannotBeMadeBuildsWithoutCaching) {
  // The temporary stream closes at the end of the statement and leaves a regular file called
  // "taken". No folder can be made beneath it, so the cache folder of the next line is impossible
  // to create.
  std::ofstream(data.path() / "taken") << "a file, not a folder";
  Run(data.path() / "taken" / "navmesh");
  EXPECT_EQ(Built(), 1);
  EXPECT_EQ(log.warnings().size(), 1u);
  Run(data.path() / "taken" / "navmesh");
  EXPECT_EQ(Cached(), 0) << "built again: nothing was kept";
}

}  // namespace
}  // namespace navtest
