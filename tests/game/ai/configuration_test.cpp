// AIData: the derived retreat distance, the player lookup and the class-wide
// delay of spawned items.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/ai/brain_world.h"
#include "platform/physics.h"
#include "platform/reflect.h"
#include "platform/rendering.h"
#include "level/Variables.h"

namespace braintest {
namespace {

// Answers "setPlayer" on whatever object it sits on.
class SetPlayerProbe : public Component {
 public:
  // Appends rather than overwrites, so a test sees who received the player and also how often: a
  // second delivery would make the one-element comparison fail.
  void setPlayer(GameObject* player) { received.push_back(player); }
  std::vector<GameObject*> received;
};

// Adds nothing to the shared world. The tests configure a soldier through the lambda given to
// AI(), whose edits are in place when the component wakes, and then compare the component with the
// running brain.
class ConfigurationTest : public BrainWorld {};

TEST_F(ConfigurationTest, RetreatDistanceFollowsSightDistanceLive) {
  // The expected distances are four thirds of the sight distance: the default 12 gives 16, 30
  // gives 40 and 6 gives 8.
  AISoldier soldier = AI({0.0f, 0.0f, 0.0f}, {}, [](AIData& data) { data.retreatDistance = 99.0f; });
  EXPECT_FLOAT_EQ(soldier.data->retreatDistance, 16.0f) << "derived at wake-up, the authored value overwritten";
  Frames(2);
  EXPECT_FLOAT_EQ(soldier.ai->retreatDistance, 16.0f);

  soldier.data->sightDistance = 30.0f;
  // Writing 1 by hand while running shows that the value is derived again in later frames, not
  // just at wake-up; the frames must bring it to 40.
  soldier.data->retreatDistance = 1.0f;
  Frames(2);
  EXPECT_FLOAT_EQ(soldier.data->retreatDistance, 40.0f);
  EXPECT_FLOAT_EQ(soldier.ai->retreatDistance, 40.0f);

  Variables::GameStart = false;  // the configuration keeps deriving while paused
  soldier.data->sightDistance = 6.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(soldier.data->retreatDistance, 8.0f);
}

TEST_F(ConfigurationTest, PlayerFoundByNameBeforeTag) {
  // The tagged object is created first and the named one carries no tag, so neither creation order
  // nor the tag can explain why the named one wins.
  GameObject& tagged = GameObject::Create("Hero");
  tagged.setTag("Player");
  GameObject& named = GameObject::Create("Player");
  AISoldier soldier = AI({});
  EXPECT_EQ(soldier.data->player.get(), &named);
  EXPECT_EQ(soldier.ai->player.get(), &named);
}

TEST_F(ConfigurationTest, PlayerFoundByTagWhenNoneIsNamed) {
  GameObject& tagged = GameObject::Create("Hero");
  tagged.setTag("Player");
  AISoldier soldier = AI({});
  EXPECT_EQ(soldier.data->player.get(), &tagged);
  EXPECT_EQ(soldier.ai->player.get(), &tagged);
  ASSERT_NE(tagged.transform().Find("playerLookAt"), nullptr) << "the first soldier marks the player";
}

TEST_F(ConfigurationTest, WakeUpMakesTheSightObjectAndTheFirstSoldierTheLookAtMarker) {
  GameObject& player = PlayerAt({0.0f, 0.0f, 20.0f});
  // Uneven scales tell the axes apart. The marker is a fifth of the player's scale, so (1, 2, 1)
  // gives (0.2, 0.4, 0.2).
  player.transform().setLocalScale({1.0f, 2.0f, 1.0f});
  AISoldier first = AI({}, {}, [](AIData& data) {
    // The sight object takes a fifth of this scale, (0.2, 0.3, 0.1), and sits at half its height,
    // 1.5 / 2 = 0.75.
    data.transform().Find("Model")->setLocalScale({1.0f, 1.5f, 0.5f});
  });
  AISoldier second = AI({5.0f, 0.0f, 0.0f});

  GameObject* sight = first.ai->sightObject.get();
  ASSERT_NE(sight, nullptr);
  EXPECT_EQ(sight->name(), "EnemyRadar");
  EXPECT_EQ(sight->transform().parent(), &first.model->transform());
  EXPECT_EQ(sight->transform().localPosition(), Vector3(0.0f, 0.75f, 0.0f));
  EXPECT_EQ(sight->transform().localScale(), Vector3(0.2f, 0.3f, 0.1f));
  EXPECT_FALSE(sight->GetComponent<Renderer>()->enabled());
  EXPECT_TRUE(sight->GetComponent<Collider>()->isTrigger());

  // Counted by name over the children, because Find would return a single match and hide a
  // duplicate made by the second soldier.
  int markers = 0;
  for (int i = 0; i < player.transform().childCount(); ++i)
    markers += player.transform().GetChild(i)->gameObject().name() == "playerLookAt";
  EXPECT_EQ(markers, 1);
  GameObject* marker = first.ai->playerLookAt.get();
  ASSERT_NE(marker, nullptr);
  // Just the soldier that made the marker holds a handle to it, so code reading playerLookAt must
  // cope with an empty one.
  EXPECT_EQ(second.ai->playerLookAt.get(), nullptr) << "the second finds it made";
  EXPECT_EQ(marker->transform().localPosition(), Vector3::zero());
  EXPECT_EQ(marker->transform().localScale(), Vector3(0.2f, 0.4f, 0.2f));
  EXPECT_TRUE(marker->CompareTag("Player"));
  EXPECT_EQ(marker->GetComponent<Renderer>(), nullptr);
  EXPECT_TRUE(marker->GetComponent<Collider>()->isTrigger());
}

TEST_F(ConfigurationTest, AnAuthoredPlayerIsKept) {
  // This object matches both by name and by tag, so either lookup would replace the authored Decoy
  // if it still ran.
  GameObject::Create("Player").setTag("Player");
  GameObject& chosen = GameObject::Create("Decoy");
  AISoldier soldier = AI({}, {}, [&](AIData& data) { data.player = chosen; });
  EXPECT_EQ(soldier.data->player.get(), &chosen);
}

TEST_F(ConfigurationTest, WithoutAPlayerTheMessageIsLoggedOnceAndTheSoldierPatrols) {
  AISoldier soldier = AI({0.0f, 0.0f, 0.0f}, {{6.0f, 0.0f, 0.0f}, {-6.0f, 0.0f, 0.0f}});
  float farthest = 0.0f;
  for (int frame = 0; frame < 12 * 60; ++frame) {
    Frames(1);
    // Keeps the maximum, since the soldier may be on its way back through the middle when the loop
    // ends.
    farthest = std::max(farthest, FlatDistance(soldier.model->transform().position(), {}));
  }
  EXPECT_EQ(soldier.data->player.get(), nullptr);
  // One entry after 720 frames shows that the failed lookup does not log again in each frame.
  EXPECT_EQ(LogCount("No player found. Please attach aplayer ot target"), 1);
  EXPECT_GT(farthest, 4.0f) << "it still walks its route";
}

TEST_F(ConfigurationTest, SetPlayerGoesToTheRootAndEverythingBelowWithoutNeedingReceivers) {
  GameObject& player = PlayerAt({0.0f, 0.0f, 20.0f});
  EnemyScripts& scripts = Soldier("Enemy");
  GameObject& root = scripts.gameObject();
  // The root stays inactive while the probes and AIData are added, so the wake-up that sends the
  // player happens at SetActive(true), with both receivers in place.
  root.SetActive(false);
  SetPlayerProbe& onRoot = root.AddComponent<SetPlayerProbe>();
  SetPlayerProbe& below = scripts.ChildObj->transform().Find("Body")->gameObject().AddComponent<SetPlayerProbe>();
  root.AddComponent<AIData>();
  // Taken just before the wake-up, so problems logged during the setup do not count.
  const std::size_t problems = log.problems().size();
  root.SetActive(true);
  EXPECT_EQ(onRoot.received, std::vector<GameObject*>{&player});
  EXPECT_EQ(below.received, std::vector<GameObject*>{&player});
  EXPECT_EQ(log.problems().size(), problems) << "components without the operation are passed by quietly";
}

TEST_F(ConfigurationTest, ClassWideDelayHoldsTheLastWriter) {
  AISoldier first = AI({0.0f, 0.0f, 0.0f}, {}, [](AIData& data) { data.delayBeforeDestroy = 5.0f; });
  EXPECT_FLOAT_EQ(AIData::delayB4Destroy, 5.0f);
  AISoldier second = AI({4.0f, 0.0f, 0.0f}, {}, [](AIData& data) { data.delayBeforeDestroy = 7.0f; });
  EXPECT_FLOAT_EQ(AIData::delayB4Destroy, 7.0f) << "written at wake-up";
  Frames(1);
  EXPECT_FLOAT_EQ(AIData::delayB4Destroy, 7.0f) << "the second writes after the first in each frame";
  // The second soldier's value is assigned before the first's, yet 2 must win over 9: the order of
  // updates decides, not the order of these assignments.
  second.data->delayBeforeDestroy = 2.0f;
  first.data->delayBeforeDestroy = 9.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(AIData::delayB4Destroy, 2.0f);
}

}  // namespace
}  // namespace braintest

// Makes the method reachable by its name. Without this entry the probe would be one more component
// passed by quietly, and its list would stay empty.
REFLECT_TYPE(braintest::SetPlayerProbe) { type.Operation("setPlayer", &braintest::SetPlayerProbe::setPlayer); }
