// With debug drawing on, each frame shows the mesh's polygon edges, each once,
// and each walking agent's path from where it stands to the end.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "engine/render/debug_lines.h"
#include "navigation_world.h"
#include "platform/rendering.h"

namespace navtest {
namespace {

// Every test starts on the same scene: a 40 m floor with a wall 10 m wide at the origin, so a walk
// from z = -5 to z = 5 has to bend round it.
class NavigationDebugLinesTest : public ::testing::Test, protected NavigationWorld {
 protected:
  NavigationDebugLinesTest() {
    Floor();
    StaticBox("Wall", {0.0f, 1.0f, 0.0f}, {10.0f, 2.0f, 1.0f});
  }
  // The drawing switch is a global of the engine and not of this world. Turning it off here also
  // covers a test body left early by a failed ASSERT; otherwise drawing would still be on when
  // DrawsNothingWhileDrawingIsOff runs.
  ~NavigationDebugLinesTest() override { engine::SetDebugDrawing(false); }

  static const std::vector<engine::DebugLine>& Lines() { return engine::DebugLines(); }
  // Colour is what tells the two kinds of line apart: nearly pure red counts as path, and the test
  // takes any other line for a mesh edge.
  static bool PathColoured(const engine::DebugLine& line) {
    return line.color.r > 0.8f && line.color.g < 0.1f && line.color.b < 0.1f;
  }
};

TEST_F(NavigationDebugLinesTest, DrawsTheMeshAndTheWalkingAgentsPath) {
  engine::SetDebugDrawing(true);
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, -5.0f});
  const Vector3 goal{0.0f, 0.0f, 5.0f};
  ASSERT_TRUE(agent.SetDestination(goal));
  world.RunFrame(kFrame);
  // Each segment once, whichever way it runs.
  const auto key = [](const engine::DebugLine& l) {
    // Sorting the two ends gives A to B and B to A the same key. The coordinates are compared
    // exactly, so an edge shared by two polygons must have identical ends in both.
    auto a = std::make_tuple(l.start.x, l.start.y, l.start.z), b = std::make_tuple(l.end.x, l.end.y, l.end.z);
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
  };
  std::set<decltype(key(engine::DebugLine{}))> seen;
  std::vector<engine::DebugLine> path;
  for (const engine::DebugLine& line : Lines()) {
    if (PathColoured(line)) {
      path.push_back(line);
      continue;
    }
    EXPECT_TRUE(seen.insert(key(line)).second) << "an edge drawn twice";
  }
  EXPECT_GT(seen.size(), 20u) << "the mesh's edges";
  // The floor ends at x = 20 and the agent's 0.5 m radius brings the rim in to 19.5. Both ends
  // must lie there, which picks an edge running along that side.
  EXPECT_TRUE(std::any_of(Lines().begin(), Lines().end(), [](const engine::DebugLine& l) {
    return std::abs(l.start.x - 19.5f) < 0.2f && std::abs(l.end.x - 19.5f) < 0.2f;
  })) << "the rim, half a metre in from the floor's edge";
  ASSERT_GE(path.size(), 2u) << "round the wall: at least one corner before the end";
  // The path is drawn 0.1 m above the agent's position as it stands after the frame.
  EXPECT_LT(Vector3::Distance(path.front().start, agent.transform().position() + Vector3{0, 0.1f, 0}), 1e-3f);
  const Vector3 end = path.back().end;
  EXPECT_LT(Vector3::Distance({end.x, 0.0f, end.z}, goal), 0.01f);
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_EQ(path[i].start, path[i - 1].end) << "one line through the corners";

  ASSERT_TRUE(RunUntil([&] { return Arrived(agent); }));
  // After clearing, the list holds what the next frame draws. A leftover path line or a doubled
  // edge would make it longer than the set of edges from the first frame.
  engine::ClearDebugLines();  // as drawing the frame does
  world.RunFrame(kFrame);
  EXPECT_EQ(Lines().size(), seen.size()) << "arrived, only the mesh: drawn again each frame";
}

TEST_F(NavigationDebugLinesTest, DrawsNothingWhileDrawingIsOff) {
  NavMeshAgent& agent = Agent("Walker", {0.0f, 0.0f, -5.0f});
  ASSERT_TRUE(agent.SetDestination({0.0f, 0.0f, 5.0f}));
  world.RunFrame(kFrame);
  EXPECT_TRUE(engine::DebugLines().empty());
}

}  // namespace
}  // namespace navtest
