// An animation track plays its clips' states as they begin, and drives its
// keys only while the animator has no controller.
#include "timeline_test_support.h"

#include "engine/animation/animation_system.h"
#include "engine/animation/animation_test_support.h"
#include "platform/animation.h"
#include "platform/transform.h"

namespace timelinetest {
namespace {

// Idle loops as the default state, so the animator stays there until a clip asks for Wave.
constexpr const char* kPilot = R"({"layers": [{"defaultState": "Idle",
  "states": {"Idle": {"length": 1, "loop": true}, "Wave": {"length": 1, "loop": true}}}]})";

class AnimationTrackTest : public TimelineTest {
 protected:
  // The clip covers seconds 1 to 2, while the position keys run from z 0 at 0 s to z 8 at 4 s, 2
  // units a second.
  AnimationTrackTest()
      : controllers(animtest::LoadControllers({{"pilot", kPilot}})),
        director(Director(Timeline(R"({"duration": 4, "tracks": [
            {"name": "Pilot", "type": "animation", "clips": [{"start": 1, "duration": 1, "state": "Wave"}],
             "position": [[0, [0, 0, 0]], [4, [0, 0, 8]]]}]})"))),
        animator(Object("Pilot").AddComponent<Animator>()) {
    engine::AttachAnimation(world);
    animator.setController(controllers->Find("pilot"));
    Bind(director, "Pilot", animator.gameObject());
  }

  std::string State() const { return animator.GetCurrentAnimatorStateInfo(0).name(); }

  std::unique_ptr<engine::AnimatorControllerLibrary> controllers;
  PlayableDirector& director;
  Animator& animator;
};

TEST_F(AnimationTrackTest, AClipPlaysItsStateInTheFrameItBegins) {
  director.Play();
  // At 60 frames a second, 59 frames end just before the clip's start at 1 s, and two more pass
  // it.
  Frames(59);
  EXPECT_EQ(State(), "Idle");
  Frames(2);
  EXPECT_EQ(State(), "Wave");
}

TEST_F(AnimationTrackTest, KeysMoveTheCharacterOnlyWithoutAController) {
  director.Play();
  director.setTime(1.0);
  // The keys would give z 2 at 1 s; the controller keeps them from being applied.
  EXPECT_EQ(animator.transform().localPosition(), (Vector3{0, 0, 0}));
  animator.setController(nullptr);
  // Without a controller the keys apply: 2 s is halfway through them, so z is 4.
  director.setTime(2.0);
  EXPECT_EQ(animator.transform().localPosition(), (Vector3{0, 0, 4}));
}

}  // namespace
}  // namespace timelinetest
