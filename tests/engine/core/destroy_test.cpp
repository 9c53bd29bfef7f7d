// Destruction is deferred to the end of the frame (or a delay in scaled
// time); afterwards every handle to the object and its components is empty.
#include <algorithm>
#include <functional>

#include "core_test_support.h"
#include "platform/time.h"

namespace coretest {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DestroyTest : public WorldTest {};

// Returns an empty list when the mark is missing, so a test that expects lines after it fails
// instead of passing by accident.
std::vector<std::string> LinesAfter(const std::vector<std::string>& lines,
                                    const std::string& mark) {
  auto it = std::find(lines.begin(), lines.end(), mark);
  return it == lines.end() ? std::vector<std::string>{}
                           : std::vector<std::string>(it + 1, lines.end());
}

TEST_F(DestroyTest, AnObjectDestroyedInAFrameHookStaysUntilTheEndOfThatFrame) {
  GameObject& doomed = GameObject::Create("Doomed");
  doomed.AddComponent<Recorder>();
  Recorder& killer = GameObject::Create("Killer").AddComponent<Recorder>();
  // Lets both recorders get through created, enabled and start, so that the frame under test holds
  // only regular hooks and the teardown.
  Frame();

  Handle<GameObject> handle(doomed);
  std::vector<bool> findable;
  // The attached work captures locals by reference. That holds because no frame runs after the
  // test body, and only the frame hooks have work attached.
  killer.then["Frame"] = [&](Recorder&) {
    Object::Destroy(doomed);
    findable.push_back(GameObject::Find("Doomed") != nullptr);
  };
  killer.then["LateFrame"] = [&](Recorder&) {
    // Checked again in the late step of the same frame: both the lookup by name and the handle
    // must still reach the object.
    findable.push_back(GameObject::Find("Doomed") != nullptr && handle);
  };
  const std::vector<std::string> lines = Frame();

  EXPECT_THAT(findable, ElementsAre(true, true));
  // The match is exact, so nothing but the teardown may follow Killer's late hook, and disabled
  // has to come before destroyed.
  EXPECT_THAT(LinesAfter(lines, "Killer.LateFrame"),
              ElementsAre("Doomed.Disabled", "Doomed.Destroyed"));
  EXPECT_FALSE(handle);
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

// The expected order is deepest first: G, then C, then P, each one finishing both hooks before its
// parent begins.
TEST_F(DestroyTest, ChildrenAreTornDownFirstWithTheirParent) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C");
  GameObject& grandchild = GameObject::Create("G");
  child.transform().SetParent(&parent.transform());
  grandchild.transform().SetParent(&child.transform());
  // Handles to components, objects and a transform are all watched, since destroying the parent
  // must empty each kind throughout the tree.
  Handle<Recorder> parts[] = {&parent.AddComponent<Recorder>(), &child.AddComponent<Recorder>(),
                              &grandchild.AddComponent<Recorder>()};
  Handle<GameObject> objects[] = {&parent, &child, &grandchild};
  Handle<Transform> child_transform(&child.transform());
  Frame();

  Object::Destroy(parent);
  EXPECT_THAT(Only(Frame(), {"Disabled", "Destroyed"}),
              ElementsAre("G.Disabled", "G.Destroyed", "C.Disabled", "C.Destroyed", "P.Disabled",
                          "P.Destroyed"));
  for (const auto& h : parts) EXPECT_FALSE(h);
  for (const auto& h : objects) EXPECT_FALSE(h);
  EXPECT_FALSE(child_transform);
  // Counts what is left in the world, which would reveal a descendant that was only detached and
  // not destroyed.
  EXPECT_EQ(world.objectCount(), 0u);
}

// Only an object that was once active gets the destroyed hook; one never
// activated gets none at all.
TEST_F(DestroyTest, TheDestroyedHookRunsOnlyForObjectsThatWereOnceActive) {
  struct Case {
    // Also used as the object's name, which is why the expected lines start with it.
    const char* name;
    std::function<void(GameObject&, Recorder&)> before;
    std::vector<std::string> hooks;
  };
  const Case cases[] = {
      {"active", [](GameObject&, Recorder&) {}, {"active.Disabled", "active.Destroyed"}},
      {"deactivated",
       [](GameObject& o, Recorder&) { o.SetActive(false); },
       {"deactivated.Destroyed"}},
      {"component_off",
       [](GameObject&, Recorder& r) { r.setEnabled(false); },
       {"component_off.Destroyed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = GameObject::Create(c.name);
    Recorder& recorder = object.AddComponent<Recorder>();
    c.before(object, recorder);
    // Drops the lines from setup. In the last two cases the disabled hook already ran in `before`,
    // so only the destroyed hook is left for the teardown.
    TakeJournal();
    Object::Destroy(object);
    EXPECT_EQ(Only(Frame(), {"Disabled", "Destroyed"}), c.hooks);
  }
  // Two ways of being inactive: the object's own switch, or an inactive parent while its own
  // switch stays on.
  for (bool under_inactive_parent : {false, true}) {
    SCOPED_TRACE(under_inactive_parent ? "under inactive parent" : "created inactive");
    GameObject& holder = GameObject::Create("holder");
    GameObject& object = GameObject::Create("never");
    if (under_inactive_parent) {
      holder.SetActive(false);
      object.transform().SetParent(&holder.transform());
    } else {
      object.SetActive(false);
    }
    // Added only after the object has become inactive, so this recorder never sees an activation.
    object.AddComponent<Recorder>();
    Object::Destroy(holder);
    // Under the inactive parent the object is marked twice, once through the holder and once by
    // itself, and must still stay silent.
    Object::Destroy(object);
    EXPECT_THAT(Frame(), IsEmpty());
  }
}

TEST_F(DestroyTest, DestroyNowRunsTheHooksAndEmptiesHandlesBeforeReturning) {
  GameObject& object = GameObject::Create("A");
  Handle<Recorder> recorder(&object.AddComponent<Recorder>());
  Handle<GameObject> handle(object);
  Frame();
  TakeJournal();

  Object::DestroyNow(object);
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Disabled", "A.Destroyed"));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(recorder);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  // The teardown is complete when DestroyNow returns, so the next frame must not repeat any of it.
  EXPECT_THAT(Frame(), IsEmpty());
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObjectAndSiblings) {
  GameObject& object = GameObject::Create("A");
  Recorder& doomed = object.AddComponent<Recorder>();
  // Both recorders sit on one object and would write the same name, so labels tell their lines
  // apart.
  doomed.label = "doomed";
  object.AddComponent<Recorder>().label = "kept";
  Handle<Recorder> handle(&doomed);
  Frame();

  Object::Destroy(doomed);
  // Destroy only marks the component. It still counts as alive, and its handle stays valid, until
  // the end of the next frame.
  EXPECT_FALSE(doomed.isDestroyed());
  EXPECT_TRUE(handle);
  const std::vector<std::string> lines = Frame();
  EXPECT_THAT(Only(lines, {"Disabled", "Destroyed"}),
              ElementsAre("doomed.Disabled", "doomed.Destroyed"));
  EXPECT_FALSE(handle);
  ASSERT_EQ(object.GetComponents<Recorder>().size(), 1u);
  EXPECT_EQ(object.GetComponent<Recorder>()->label, "kept");
  EXPECT_THAT(Only(Frame(), {"Frame"}), ElementsAre("kept.Frame"));
}

TEST_F(DestroyTest, DestroyingTwiceTearsDownOnce) {
  GameObject& object = GameObject::Create("A");
  object.AddComponent<Recorder>();
  Object::Destroy(object);
  Object::Destroy(object);
  // The second request for the same object is absorbed: one destroyed line, not two.
  EXPECT_THAT(Only(Frame(), {"Destroyed"}), ElementsAre("A.Destroyed"));
}

TEST_F(DestroyTest, ATransformCannotBeDestroyedOnItsOwn) {
  GameObject& object = GameObject::Create("A");
  Object::Destroy(object.transform());
  Object::DestroyNow(object.transform());
  Frame();
  // The deferred and the immediate call are each refused with one logged error, which makes two.
  // The object stays findable afterwards.
  EXPECT_EQ(log.errors().size(), 2u);
  EXPECT_EQ(GameObject::Find("A"), &object);
}

struct DelayCase {
  const char* name;
  float scale;
  // The delay is 0.5 seconds and a frame lasts 1/60, so full speed needs 30 frames. At half speed
  // each frame counts for 1/120 and it takes 60; at scale 0 the delay never runs out.
  int gone_after_frame;  // 0: never within the run
};

// Found by GoogleTest through argument-dependent lookup, so a failing case prints its scale
// instead of raw bytes.
void PrintTo(const DelayCase& c, std::ostream* out) { *out << "scale " << c.scale; }

class DelayedDestroyTest : public WorldTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedDestroyTest, WaitsTheDelayInScaledTime) {
  Time::setTimeScale(GetParam().scale);
  Handle<GameObject> handle(&GameObject::Create("A"));
  Object::Destroy(*handle, 0.5f);
  // Zero means "not gone yet", the same value the table uses for "never", so the paused case
  // compares equal without a special branch.
  int gone_at = 0;
  // 200 frames are over three seconds unscaled, well beyond the 60 the slowest finite case needs.
  // The loop stops at the first frame that finds the handle empty.
  for (int frame = 1; frame <= 200 && gone_at == 0; ++frame) {
    world.RunFrame(kFrame);
    if (!handle) gone_at = frame;
  }
  EXPECT_EQ(gone_at, GetParam().gone_after_frame);
}

INSTANTIATE_TEST_SUITE_P(Scales, DelayedDestroyTest,
                         ::testing::Values(DelayCase{"FullSpeed", 1.0f, 30}, DelayCase{"HalfSpeed", 0.5f, 60},
                                           DelayCase{"Paused", 0.0f, 0}),
                         ByName());

TEST_F(DestroyTest, HandlesAreWeakAndNarrowToTheirType) {
  GameObject& object = GameObject::Create("A");
  Recorder& recorder = object.AddComponent<Recorder>();
  Handle<Component> as_component(&recorder);
  Handle<Recorder> narrowed = HandleCast<Recorder>(as_component);
  EXPECT_EQ(narrowed.get(), &recorder);
  // Casting to a type the object doesn't have gives an empty handle and no error.
  EXPECT_FALSE(HandleCast<Transform>(as_component));

  Handle<Recorder> copy = narrowed;
  Handle<Recorder> moved = std::move(copy);
  // Widening to a base type needs no cast. The copied, moved and widened handles must all empty
  // together with the object they refer to.
  Handle<Object> as_object = as_component;
  Object::DestroyNow(object);
  Frame();  // frees the memory; the handles must still read empty, not dangle
  EXPECT_FALSE(narrowed);
  EXPECT_FALSE(moved);
  EXPECT_FALSE(as_object);
  EXPECT_TRUE(narrowed == nullptr);
  // Copying a handle after its object is gone must give another empty handle and not touch the
  // freed memory.
  Handle<Recorder> copied_after = narrowed;
  EXPECT_FALSE(copied_after);
}

}  // namespace
}  // namespace coretest
