// Scene loads from the build list: asynchronous completion, kept-alive
// objects, teardown of the rest; finding objects in the loaded scenes.
#include <memory>
#include <utility>

#include "core_test_support.h"
#include "platform/scenes.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Starts each test with scene "One" loaded from a build list of two, where "One" has index 0 and
// "Two" index 1. "Sleeper" is inactive, so its Recorder adds no lines to the journal.
class SceneTest : public WorldTest {
 protected:
  SceneTest() {
    content.Scenes({{"One", R"([
                       {"name": "Old", "components": [{"type": "Recorder"}],
                        "children": [{"name": "OldChild", "components": [{"type": "Recorder"}]}]},
                       {"name": "Sleeper", "active": false,
                        "components": [{"type": "Recorder"}]}])"},
                    {"Two", R"([{"name": "New", "components": [{"type": "Recorder"}]},
                                {"name": "Other", "components": [{"type": "Recorder"}]}])"}});
    // Installing the content loads the first scene at once: the Created and Enabled hooks are
    // already in the journal before a test runs its first frame.
    Install(content);
  }

  // Drops the per-frame lines from a journal, so that expectations list only creation, start and
  // teardown.
  static std::vector<std::string> Lifecycle(const std::vector<std::string>& lines) {
    return Only(lines, {"Created", "Enabled", "Start", "Disabled", "Destroyed"});
  }

  ContentFolder content;
};

TEST_F(SceneTest, AFirstLoadRunsEveryCreatedAndEnabledHookBeforeAnyStart) {
  EXPECT_THAT(TakeJournal(),
              ElementsAre("Old.Created", "Old.Enabled", "OldChild.Created", "OldChild.Enabled"));
  // Start waits for the first frame, which leaves time for each object of the scene to be created
  // and enabled before one of them starts.
  EXPECT_THAT(Only(Frame(), {"Start"}), ElementsAre("Old.Start", "OldChild.Start"));
  EXPECT_EQ(SceneManager::activeSceneName(), "One");
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
  EXPECT_EQ(SceneManager::sceneCountInBuildList(), 2);
}

TEST_F(SceneTest, AnAsyncLoadCompletesOnALaterFrameAndReplacesTheScene) {
  // Gets the Start hooks of the first scene out of the way, so that the next frame's lines hold
  // only what the load and "Loose" cause.
  Frame();
  // Made by code and not by the scene file, yet it is torn down with the scene because it was not
  // kept alive.
  GameObject::Create("Loose").AddComponent<Recorder>();
  // A handle turns false once its object is destroyed, which makes it fit to be asked after the
  // swap, when a plain pointer would dangle.
  Handle<GameObject> old(world.FindPath("Old"));
  std::shared_ptr<SceneLoad> load;
  old->GetComponent<Recorder>()->then["Frame"] = [&](Recorder&) {
    // The hook is called on each frame the object gets, and the guard limits it to a single
    // request.
    if (load) return;
    load = SceneManager::LoadSceneAsync("Two");
    // A failed ASSERT inside a lambda leaves only the lambda, so the same check is repeated in the
    // test body before the pointer is used.
    ASSERT_TRUE(load);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "One");
  };

  // In the frame of the request nothing is torn down or built. "Loose" starts because this is its
  // first frame.
  EXPECT_THAT(Lifecycle(Frame()), ElementsAre("Loose.Start"));
  ASSERT_TRUE(load);
  EXPECT_FALSE(load->isDone());
  // Progress stands at 0.9 while the load is waiting for the swap and reaches 1.0 only when it is
  // done.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_TRUE(old);

  // The whole swap falls into one frame. Old objects go first, children before their parents and
  // each Disabled before Destroyed; then the new ones are created and enabled, and only after that
  // do they start. "Sleeper" goes without a line.
  EXPECT_THAT(
      Lifecycle(Frame()),
      ElementsAre("OldChild.Disabled", "OldChild.Destroyed", "Old.Disabled", "Old.Destroyed",
                  "Loose.Disabled", "Loose.Destroyed", "New.Created", "New.Enabled",
                  "Other.Created", "Other.Enabled", "New.Start", "Other.Start"));
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(SceneManager::activeSceneName(), "Two");
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
  EXPECT_FALSE(old);
  EXPECT_EQ(world.FindPath("Sleeper"), nullptr);
  EXPECT_NE(GameObject::Find("New"), nullptr);
}

TEST_F(SceneTest, KeptAliveRootsSurviveWithTheirChildren) {
  GameObject& keeper = GameObject::Create("Keeper");
  GameObject& keeper_child = GameObject::Create("KeeperChild");
  keeper_child.transform().SetParent(&keeper.transform());
  keeper.AddComponent<Recorder>();
  keeper_child.AddComponent<Recorder>();
  // Only the root is marked. Its child is kept through the parent, as keptAlive() on the child
  // shows after the load.
  GameObject::KeepAlive(keeper);
  GameObject::KeepAlive(*world.FindPath("Old"));
  Handle<GameObject> kept[] = {&keeper, &keeper_child, world.FindPath("Old"),
                               world.FindPath("Old/OldChild")};
  // Lets the kept objects run their Start now, so that they add no lifecycle line to the frame of
  // the load.
  Frame();

  // Index 1 is "Two". A request made between frames is completed by the next frame, whereas one
  // made from a Frame hook has to wait for the frame after its own.
  SceneManager::LoadSceneAsync(1);
  EXPECT_THAT(Lifecycle(Frame()), ElementsAre("New.Created", "New.Enabled", "Other.Created",
                                              "Other.Enabled", "New.Start", "Other.Start"));
  for (const auto& h : kept) EXPECT_TRUE(h);
  EXPECT_TRUE(keeper_child.keptAlive());
  EXPECT_EQ(GameObject::Find("KeeperChild"), &keeper_child);
  // Kept objects run ahead of the new scene's, and "Old" comes before "Keeper" although "Keeper"
  // was marked first: the order does not follow the KeepAlive calls.
  EXPECT_THAT(Only(Frame(), {"Frame"}),
              ElementsAre("Old.Frame", "OldChild.Frame", "Keeper.Frame", "KeeperChild.Frame",
                          "New.Frame", "Other.Frame"));
}

TEST_F(SceneTest, OnlyRootsCanBeKeptAlive) {
  Handle<GameObject> child(world.FindPath("Old/OldChild"));
  // Refused with a warning, because the object has a parent. It then goes down with its scene like
  // an unmarked one.
  GameObject::KeepAlive(*child);
  EXPECT_EQ(log.warnings().size(), 1u);
  SceneManager::LoadSceneAsync("Two");
  Frame();
  EXPECT_FALSE(child);
}

TEST_F(SceneTest, AnUnknownSceneIsLoggedAndTheCurrentSceneStays) {
  Frame();
  // Lambdas without captures convert to plain function pointers, so one table can hold requests by
  // name and by index. Valid indices are 0 and 1, which makes 2 the first past the end and -1 the
  // last before the start.
  const std::pair<std::shared_ptr<SceneLoad> (*)(), const char*> requests[] = {
      {[] { return SceneManager::LoadSceneAsync("Nowhere"); }, "Nowhere"},
      {[] { return SceneManager::LoadSceneAsync(2); }, "2"},
      {[] { return SceneManager::LoadSceneAsync(-1); }, "-1"},
  };
  for (const auto& [request, named] : requests) {
    SCOPED_TRACE(named);
    log.Clear();
    EXPECT_EQ(request(), nullptr);
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(named));
    EXPECT_THAT(errors[0], HasSubstr("'One'"));
  }
  // The Start hooks ran in the frame above, so a line here could only come from a scene being torn
  // down or built.
  EXPECT_THAT(Lifecycle(Frame()), IsEmpty());
  // Loads complete on a later frame, so a few more pass before the scene is judged unchanged.
  Frames(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "One");
  EXPECT_NE(GameObject::Find("Old"), nullptr);
}

TEST_F(SceneTest, LoadingTheCurrentSceneBuildsItAfresh) {
  Handle<GameObject> first(world.FindPath("Old"));
  SceneManager::LoadSceneAsync("One");
  Frame();
  // The object of the first load is gone, so the "Old/OldChild" found next belongs to a new set
  // built from the same file.
  EXPECT_FALSE(first);
  ASSERT_NE(world.FindPath("Old/OldChild"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "One");
}

// Builds two trees, Root > Child > Leaf and the inactive Hidden > Inner, and a lone root "Second".
// Searches should pass over the hidden tree and take the others in hierarchy order.
class FindTest : public WorldTest {
 protected:
  FindTest() {
    child.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&child.transform());
    inner.transform().SetParent(&hidden.transform());
    hidden.SetActive(false);
    for (GameObject* o : {&root, &child, &hidden, &second}) o->setTag("Team");
    hidden.AddComponent<Recorder>().label = "hidden";
    leaf.AddComponent<Recorder>().label = "leaf";
    second.AddComponent<Recorder>().label = "second";
  }

  // Created first on purpose of order: a search that ignored the active state would meet "Hidden"
  // before "Root", so finding "Root" shows that it was skipped.
  GameObject& hidden = GameObject::Create("Hidden");
  GameObject& inner = GameObject::Create("Inner");
  GameObject& root = GameObject::Create("Root");
  GameObject& child = GameObject::Create("Child");
  GameObject& leaf = GameObject::Create("Leaf");
  GameObject& second = GameObject::Create("Second");
};

TEST_F(FindTest, FindTakesANameOrAPathFromARootAndSeesActiveObjectsOnly) {
  EXPECT_EQ(GameObject::Find("Leaf"), &leaf);
  EXPECT_EQ(GameObject::Find("Root/Child/Leaf"), &leaf);
  EXPECT_EQ(GameObject::Find("Root"), &root);
  // A path has to begin at a root, and "Child" has a parent. As a single name "Leaf" is found at
  // whatever depth it lies.
  EXPECT_EQ(GameObject::Find("Child/Leaf"), nullptr);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  // "Inner" was never deactivated itself. An inactive parent is enough to hide it.
  EXPECT_EQ(GameObject::Find("Inner"), nullptr);
  EXPECT_EQ(GameObject::Find("Hidden/Inner"), nullptr);
  EXPECT_EQ(GameObject::Find("Nobody"), nullptr);
  child.SetActive(false);
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
  EXPECT_EQ(GameObject::Find("Root/Child/Leaf"), nullptr);
}

TEST_F(FindTest, FindWithTagTakesTheFirstActiveObjectDepthFirst) {
  EXPECT_EQ(GameObject::FindWithTag("Team"), &root);
  EXPECT_THAT(GameObject::FindGameObjectsWithTag("Team"), ElementsAre(&root, &child, &second));
  EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
  // Hides "Child" as well, which also carries the tag, so the search moves on to "Second".
  root.SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Team"), &second);
}

TEST_F(FindTest, FindActiveComponentSkipsInactiveObjects) {
  Recorder* found = FindActiveComponent<Recorder>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->label, "leaf");
  // The Recorder sits on "Leaf", one level below, so the search must heed the state of ancestors
  // too.
  child.SetActive(false);
  found = FindActiveComponent<Recorder>();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->label, "second");
  second.SetActive(false);
  EXPECT_EQ(FindActiveComponent<Recorder>(), nullptr);
}

}  // namespace
}  // namespace coretest
