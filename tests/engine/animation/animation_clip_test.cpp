// Clip fields name a controller's state as "controller/State"; an unknown
// controller or state is refused at load with the file and the place.
#include <string>

#include "animation_test_support.h"
#include "engine/base/content_error.h"
#include "engine/core/content/library.h"

namespace animtest {
namespace {

using ::testing::HasSubstr;

// Two layers, so that the tests can name a state outside the first one: Aim exists only in Upper.
constexpr const char* kSoldier = R"({
  "parameters": {"Go": {"type": "trigger"}},
  "layers": [{"defaultState": "Idle", "states": {"Idle": {"length": 1}, "Death": {"length": 2}}},
             {"name": "Upper", "defaultState": "Aim", "states": {"Aim": {"length": 1}}}]})";

// A scene holding an object whose clip-animation component names `clip` and `clips`.
SceneFolder ClipScene(const std::string& clip, const std::string& clips) {
  // Both arguments go into the JSON as they stand, so callers pass the quotes and brackets along
  // with the names.
  return SceneFolder(R"([{"name": "Soldier", "components": [{"type": "Animation", "clip": )" + clip +
                     R"(, "clips": )" + clips + "}]}]");
}

class AnimationClipTest : public AnimatorTest {
 protected:
  AnimationClipTest() { engine::InstallAnimatorControllers(LoadControllers({{"enemies/soldier", kSoldier}})); }
  ~AnimationClipTest() override {
    // The world goes first, while the controllers are still installed, because its Animation
    // components point at clips that refer to them. The base destructor also shuts the world down,
    // but that would come after the controllers had been removed.
    world.Shutdown();
    engine::InstallAnimatorControllers(nullptr);
  }

  std::string LoadFault(const std::string& clip) {
    try {
      ClipScene(clip, "[]").Load();
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    // An ordinary string, so that a wrongly accepted clip shows up as a plain mismatch in the
    // caller's checks.
    return "accepted";
  }
};

TEST_F(AnimationClipTest, NamesAStateOfAnyLayerOfAController) {
  // The SceneFolder is a temporary that ends with this line, so the scene is built from the
  // library alone.
  const auto library = ClipScene(R"("enemies/soldier/Death")", R"(["enemies/soldier/Idle", "enemies/soldier/Aim"])").Load();
  engine::BuildScene(world, *library, 0);
  const Animation* animation = engine::World::Current()->FindPath("Soldier")->GetComponent<Animation>();
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(animation->clip, nullptr);
  EXPECT_EQ(animation->clip->name(), "enemies/soldier/Death");
  // The last slash divides the name, since a controller's own name can hold slashes:
  // "enemies/soldier" and "Death".
  EXPECT_EQ(animation->clip->state(), "Death");
  EXPECT_EQ(animation->clip->controller().name(), "enemies/soldier");
  ASSERT_EQ(animation->clips.size(), 2u);
  EXPECT_EQ(animation->clips[0]->state(), "Idle");
  EXPECT_EQ(animation->clips[1]->state(), "Aim");
  // The same pointer, not just an equal name: looking a clip up gives the object the component
  // already holds.
  EXPECT_EQ(engine::FindAnimationClip("enemies/soldier/Death"), animation->clip);
}

TEST_F(AnimationClipTest, UnknownControllerOrStateIsALoadError) {
  // In turn: an unknown controller, an unknown state, a controller with no state, a state with no
  // controller, and a state name left empty.
  for (const char* clip : {R"("soldier/Death")", R"("enemies/soldier/Run")", R"("enemies/soldier")",
                           R"("Death")", R"("enemies/soldier/")"}) {
    const std::string fault = LoadFault(clip);
    EXPECT_THAT(fault, HasSubstr("scenes/Main.json")) << clip;
    EXPECT_THAT(fault, HasSubstr("no AnimationClip named")) << clip;
  }
}

}  // namespace
}  // namespace animtest
