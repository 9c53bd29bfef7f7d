// Swapping and removing an animator's controller, deactivating its object,
// disabling the component, and naming controllers in scene content.
#include <string>

#include "animation_test_support.h"
#include "engine/base/content_error.h"
#include "engine/core/content/library.h"
#include "engine/math/math_printers.h"

namespace animtest {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// B moves the gun from 0 to 2 along x in 2 seconds, so its x equals the seconds spent in B. A keys
// nothing.
constexpr const char* kFirst = R"({
  "parameters": {"Flag": {"type": "bool"}},
  "layers": [{"defaultState": "A",
    "states": {"A": {"length": 1, "loop": true},
               "B": {"length": 2, "tracks": {"Gun": {"position": [[0, [0, 0, 0]], [2, [2, 0, 0]]]}}}},
    "transitions": [{"from": "A", "to": "B", "conditions": [{"bool": "Flag", "is": true}]}]}]})";

// Both keys hold the same value, so y is 5 at whatever time it is read, and an x other than 0 can
// only be left over from before.
constexpr const char* kSecond = R"({
  "parameters": {"Other": {"type": "int", "default": 4}},
  "layers": [{"defaultState": "Z", "states": {"Z": {"length": 1, "tracks": {
    "Gun": {"position": [[0, [0, 5, 0]], [1, [0, 5, 0]]]}}}}}]})";

class SwapTest : public AnimatorTest {
 protected:
  // Members are initialised in the order they are declared: the animator needs `first`, and the
  // gun needs the animator. Keep the declarations in that order.
  SwapTest()
      : first(Controller(kFirst)),
        second(Controller(kSecond)),
        animator(MakeAnimator(first, {"Gun"})),
        gun(Child(animator, "Gun")) {}

  // Into B, one second along: the gun 1 along x.
  void IntoB() {
    animator.SetBool("Flag", true);
    // One frame enters A, one takes the transition to B at time 0, and 60 more make one second.
    Frames(1 + 1 + 60);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(StateName(animator), "B");
    ASSERT_FLOAT_EQ(gun.localPosition().x, 1.0f);
  }

  AnimatorController* first;
  AnimatorController* second;
  Animator& animator;
  Transform& gun;
};

TEST_F(SwapTest, ANewControllerStartsFromItsOwnDefaults) {
  IntoB();
  animator.setController(second);
  EXPECT_EQ(animator.controller(), second);
  EXPECT_EQ(animator.GetInteger("Other"), 4);
  // Parameters and state are already the new controller's before a frame has run; the pose follows
  // with the next frame.
  EXPECT_EQ(StateName(animator), "Z");
  Frames(1);
  EXPECT_FLOAT_EQ(gun.localPosition().x, 0.0f)
      << "keys apply to the rest, not to where the old one left it";
  EXPECT_FLOAT_EQ(gun.localPosition().y, 5.0f);
  // "Flag" belongs to the first controller only, so setting it now has to warn.
  animator.SetBool("Flag", true);
  EXPECT_THAT(Warnings(),
              testing::ElementsAre(HasSubstr("no bool parameter 'Flag' in controller 'test'")));
}

TEST_F(SwapTest, RemovingTheControllerPutsItsObjectsBackAndStopsEverything) {
  IntoB();
  animator.setController(nullptr);
  // Checked without running a frame: the gun returns to rest within the call itself.
  EXPECT_FLOAT_EQ(gun.localPosition().x, 0.0f);
  EXPECT_EQ(StateName(animator), "");
  EXPECT_EQ(animator.layerCount(), 0);
  animator.SetBool("Flag", true);
  animator.Play("B");
  // 7 lies outside what B's keys can give, so a controller still playing would show by overwriting
  // it.
  gun.setLocalPosition({7.0f, 0.0f, 0.0f});
  Frames(10);
  EXPECT_FLOAT_EQ(gun.localPosition().x, 7.0f) << "nothing plays";
  EXPECT_THAT(Warnings(), IsEmpty()) << "without a controller there is nothing to warn about";

  animator.setController(first);
  // The true set before the removal must not survive, or the next frames would lead to B again.
  EXPECT_FALSE(animator.GetBool("Flag"));
  Frames(1);
  EXPECT_EQ(StateName(animator), "A");
}

TEST_F(SwapTest, DeactivatingTheObjectStartsTheControllerAfresh) {
  IntoB();
  animator.gameObject().SetActive(false);
  Frames(5);
  EXPECT_FALSE(animator.GetBool("Flag"));
  animator.gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(StateName(animator), "A");
  // The frame that enters a state adds no time to it, so the value is exactly 0.
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.0f);
  EXPECT_FLOAT_EQ(gun.localPosition().x, 0.0f);
}

TEST_F(SwapTest, DisablingTheComponentFreezesItWhereItIs) {
  IntoB();
  animator.setEnabled(false);
  Frames(30);
  EXPECT_FLOAT_EQ(gun.localPosition().x, 1.0f);
  // One second into a state of 2 seconds is 0.5; the 30 disabled frames add nothing.
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime(), 0.5f);
  animator.setEnabled(true);
  Frames(30);
  EXPECT_EQ(StateName(animator), "B");
  // 60 frames before and 30 after make 1.5 seconds. Had the disabled frames counted, x would have
  // reached 2.
  EXPECT_FLOAT_EQ(gun.localPosition().x, 1.5f);
}

// A scene holding an animator set to `controller`.
SceneFolder SceneContent(const std::string& controller) {
  // The argument goes in as raw JSON, so callers pass the name with its quotes.
  return SceneFolder(R"([{"name": "Soldier", "components": [{"type": "Animator", "controller": )" +
                     controller + R"(, "speed": 0.5}]}])");
}

TEST_F(AnimatorTest, SceneContentNamesControllersOfTheInstalledLibrary) {
  // Installed before the scene is loaded, because loading looks controller names up in it. The
  // folder is part of the name, which is why plain "soldier" is refused below.
  engine::InstallAnimatorControllers(LoadControllers({{"enemies/soldier", kSecond}}));
  const auto library = SceneContent(R"("enemies/soldier")").Load();
  engine::BuildScene(world, *library, 0);
  Animator* animator = engine::World::Current()->FindPath("Soldier")->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->controller()->name(), "enemies/soldier");
  EXPECT_EQ(animator->speed, 0.5f);
  EXPECT_EQ(animator->GetInteger("Other"), 4);

  try {
    SceneContent(R"("soldier")").Load();
    ADD_FAILURE() << "an unknown controller was accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_THAT(e.what(), HasSubstr("scenes/Main.json"));
    EXPECT_THAT(e.what(), HasSubstr("no AnimatorController named 'soldier'"));
  }
  // The scene's animator plays a controller of the installed library, so the world is shut down
  // before that library is taken away.
  world.Shutdown();
  engine::InstallAnimatorControllers(nullptr);
}

}  // namespace
}  // namespace animtest
