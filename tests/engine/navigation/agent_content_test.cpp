// An agent placed from content: its fields load, it walks, and a value that
// means nothing (negative, endless) is refused naming the file and the place.
#include <gmock/gmock.h>

#include "engine/base/content_error.h"
#include "engine/core/content/library.h"
#include "navigation_world.h"
#include "platform/reflect.h"
#include "platform/template.h"
#include "support/case_names.h"
#include "support/template_folder.h"

namespace navtest {
namespace {

using testing_support::TemplateFolder;

// Builds the JSON of a template with a single NavMeshAgent. The raw string leaves the component
// object open so that the given fields can follow its type; with no fields the comma is left out
// too, as a trailing comma is not valid JSON.
std::string Soldier(const std::string& agent_fields) {
  return R"({"name": "Soldier", "components": [{"type": "NavMeshAgent")" +
         (agent_fields.empty() ? "" : ", " + agent_fields) + "}]}";
}

class AgentContentTest : public ::testing::Test, protected NavigationWorld {
 protected:
  // The installed content is global, reached through engine::Content(), so it is taken out again
  // after each test.
  ~AgentContentTest() override { engine::InstallContent(nullptr); }

  // Installs the folder's library first, because Validate and FindTemplate work on whatever
  // engine::Content() holds. The folder must contain a template called Soldier with an agent, as
  // both lookups are dereferenced unchecked. A refused field shows up as a ContentError thrown out
  // of this call.
  NavMeshAgent& Place(const TemplateFolder& folder, Vector3 position) {
    engine::InstallContent(folder.Library());
    engine::Content().Validate();
    GameObject& soldier = Instantiate(*engine::Content().FindTemplate("Soldier"));
    soldier.transform().setPosition(position);
    return *soldier.GetComponent<NavMeshAgent>();
  }
};

TEST_F(AgentContentTest, ATemplatesAgentTakesItsFieldsAndWalks) {
  Floor();
  const TemplateFolder folder({{"Soldier", Soldier(R"("speed": 2.5, "acceleration": 20, "angularSpeed": 360,
      "stoppingDistance": 1, "autoBraking": false, "isStopped": false, "radius": 0.4, "height": 1.7)")}});
  NavMeshAgent& agent = Place(folder, {0.0f, 0.0f, -8.0f});
  EXPECT_EQ(agent.speed, 2.5f);
  EXPECT_EQ(agent.acceleration, 20.0f);
  EXPECT_EQ(agent.angularSpeed, 360.0f);
  EXPECT_EQ(agent.stoppingDistance, 1.0f);
  EXPECT_FALSE(agent.autoBraking);
  EXPECT_EQ(agent.radius, 0.4f);
  EXPECT_EQ(agent.height, 1.7f);
  // As an event list or an input script calls it.
  const engine::OperationInfo* set_destination = engine::FindType("NavMeshAgent")->FindOperation("SetDestination");
  // Stops the test here, before a null operation is called through.
  ASSERT_NE(set_destination, nullptr);
  const Vector3 goal{0.0f, 0.0f, 8.0f};
  bool planned = false;
  // The argument and the result both travel by address, so their types must match the operation's.
  // Since planned starts as false, the assertion below holds only if the call wrote true.
  set_destination->call(&agent, &goal, &planned);
  ASSERT_TRUE(planned);
  float fastest = 0.0f;
  ASSERT_TRUE(RunUntil([&] {
    // Sampled inside the condition, because the speed has dropped again by the time the agent has
    // arrived.
    fastest = std::max(fastest, agent.velocity().magnitude());
    return Arrived(agent);
  }));
  EXPECT_NEAR(agent.transform().position().z, 7.0f, 0.05f) << "a metre short of the end";
  // At 20 m/s² it reaches 2.5 m/s within about 0.16 m, so most of the 15 m walk runs at full
  // speed.
  EXPECT_NEAR(fastest, 2.5f, 0.01f);
}

TEST_F(AgentContentTest, AnAgentWithoutFieldsHasASoldiersBody) {
  const TemplateFolder folder({{"Soldier", Soldier("")}});
  NavMeshAgent& agent = Place(folder, Vector3::zero());
  EXPECT_EQ(agent.radius, 0.35f);
  EXPECT_EQ(agent.height, 1.8f);
}

// name labels the case in the test output; place_and_fault is the part of the message that follows
// "NavMeshAgent.", starting with the field's name.
struct RefusedCase {
  std::string name;
  std::string fields;
  std::string place_and_fault;
};

class RefusedAgentTest : public AgentContentTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedAgentTest, NamesTheFileThePlaceAndWhatWasExpected) {
  const TemplateFolder folder({{"Soldier", Soldier(GetParam().fields)}});
  try {
    Place(folder, Vector3::zero());
    // Reached only when the value was accepted; without it a load that throws nothing would pass.
    FAIL() << "loaded";
  } catch (const engine::ContentError& error) {
    // The prefix ends at the dot before the field, so a full message reads
    // "templates/Soldier.json: Soldier > NavMeshAgent.speed: expected a number, 0 or more, found
    // -1".
    EXPECT_THAT(error.what(), ::testing::StartsWith("templates/Soldier.json: Soldier > NavMeshAgent."));
    EXPECT_THAT(error.what(), ::testing::HasSubstr(GetParam().place_and_fault));
  }
}

// 1e39 is beyond a float: it reads as infinity.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedAgentTest,
    ::testing::Values(RefusedCase{"NegativeSpeed", R"("speed": -1)", "speed: expected a number, 0 or more, found -1"},
                      RefusedCase{"EndlessAcceleration", R"("acceleration": 1e39)",
                                  "acceleration: expected a number, 0 or more"},
                      RefusedCase{"NegativeTurnRate", R"("angularSpeed": -0.5)", "angularSpeed: expected"},
                      RefusedCase{"NegativeStoppingDistance", R"("stoppingDistance": -2)", "stoppingDistance: expected"},
                      RefusedCase{"NoRadius", R"("radius": 0)", "radius: expected a number above 0, found 0"},
                      RefusedCase{"NegativeHeight", R"("height": -1.8)", "height: expected a number above 0"}),
    testing_support::ByName{});

}  // namespace
}  // namespace navtest
