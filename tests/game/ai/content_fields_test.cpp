// The AI package's components as content writes them: dotted type names,
// enums by value name, IntTrigger records, clip lists and templates.
#include <gtest/gtest.h>

#include "enemies/ai/AIData.h"
#include "enemies/ai/TimedDestroy.h"
#include "enemies/ai/waypoint/WaypointIdentifier.h"
#include "engine/animation/controller_library.h"
#include "engine/core/content/library.h"
#include "platform/template.h"
#include "support/context_world.h"

namespace {

using Brindo::Zelmar::Enemy::AIData;
using Brindo::Zelmar::Enemy::MechanimTriggerType;

// Pairs of template name and JSON text feed the content library, and the test instantiates the
// Soldier entry and reads its components back. The fixture loads the animator controllers and
// registers these templates before the test body runs. The Soldier refers to a clip and to the
// Corpse template by name, so both must resolve while it loads. Waking the instance then derives
// further values from the loaded ones.
constexpr const char* kTemplates[][2] = {
    {"Corpse", R"({"name": "Corpse"})"},
    {"Soldier", R"({
      "name": "Soldier",
      "components": [
        {"type": "Brindo.Zelmar.Enemy.AIData", "enemyBehavior": "Standing", "triggerType": "Bool",
         "runAnimInt": {"triggerName": "sprint", "intValue": 7}, "deathAnimations": ["soldier/Death"],
         "deathSpawnItems": ["Corpse"], "delayBeforeDestroy": 5, "sightDistance": 9},
        {"type": "Brindo.Zelmar.Enemy.ZelmarIdentifier"}
      ],
      "children": [
        {"name": "waypoint", "components": [{"type": "Brindo.Zelmar.Waypoint.WaypointIdentifier"},
                                            {"type": "Brindo.Zelmar.Waypoint.TakeDamage"},
                                            {"type": "Brindo.Zelmar.Waypoint.ReferencedFrom"}]},
        {"name": "Loot", "components": [{"type": "Brindo.Zelmar.Enemy.TimedDestroy", "_delay": 2}]}
      ]})"},
};

class ContentFieldsTest : public testing_support::ContextWorld {
 protected:
  ContentFieldsTest() {
    context.WithAnimatorControllers(engine::AnimatorControllerLibrary::Load(SALVO_SOURCE_DIR "/content/animators"));
    UseTemplates(kTemplates);
    // Turns logged problems into test failures, so an unknown type or field in the JSON cannot
    // pass just because no expectation reads it.
    FailOnProblems();
  }
  // The delay is class-wide and outlives the fixture; without this reset the 5 written by the
  // soldier would still be there for later tests in the process.
  ~ContentFieldsTest() override { AIData::delayB4Destroy = 0.0f; }
};

TEST_F(ContentFieldsTest, AnAISoldierTemplateLoadsWithEveryKindOfField) {
  GameObject& soldier = Instantiate(*engine::Content().FindTemplate("Soldier"));
  const AIData* data = soldier.GetComponent<AIData>();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->enemyBehavior, AIData::EnemyType::Standing);
  EXPECT_EQ(data->triggerType, MechanimTriggerType::Bool);
  EXPECT_EQ(data->runAnimInt.triggerName, "sprint");
  EXPECT_EQ(data->runAnimInt.intValue, 7);
  // The template sets runAnimInt but not walkAnimInt, so the name here comes from the component's
  // own default.
  EXPECT_EQ(data->walkAnimInt.triggerName, "walk") << "fields left out keep their defaults";
  ASSERT_EQ(data->deathAnimations.size(), 1u);
  EXPECT_EQ(data->deathAnimations[0]->name(), "soldier/Death");
  ASSERT_EQ(data->deathSpawnItems.size(), 1u);
  EXPECT_EQ(data->deathSpawnItems[0]->name(), "Corpse");
  // The template gives no retreat distance: its sightDistance of 9 times four thirds makes 12.
  EXPECT_FLOAT_EQ(data->retreatDistance, 12.0f) << "derived from the loaded sight distance at wake-up";
  EXPECT_FLOAT_EQ(AIData::delayB4Destroy, 5.0f);
  EXPECT_NE(soldier.transform().Find("waypoint")->gameObject().GetComponent<Brindo::Zelmar::Waypoint::WaypointIdentifier>(),
            nullptr);
  EXPECT_FLOAT_EQ(soldier.transform().Find("Loot")->gameObject().GetComponent<Brindo::Zelmar::Enemy::TimedDestroy>()->_delay,
                  2.0f);
}

}  // namespace
