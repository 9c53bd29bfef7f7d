// Key frames on child objects: values at known times, relative to the rest
// placement, looping and holding, going back to rest, crossfades and layers.
#include <string>

#include "animation_test_support.h"
#include "engine/math/math_printers.h"

namespace animtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Frame times are summed in floating point, so positions and scales are compared by distance, with
// a margin of 0.0001.
MATCHER_P(Near, expected, "") { return Vector3::Distance(arg, expected) < 1e-4f; }

// "Move" plays once and keys both objects, "Spin" loops with the gun's x offset equal to its
// seconds, and "Rest" keys nothing, so blending to it shows a return to the rest placement.
constexpr const char* kRig = R"({
  "parameters": {"Next": {"type": "bool"}},
  "layers": [{"defaultState": "Move",
    "states": {
      "Move": {"length": 2, "tracks": {
        "Gun": {"position": [[0, [0, 0, 0]], [1, [0, 1, 0]], [2, [0, 0, 0.5]]]},
        "Gun/Magazine": {"rotation": [[0, [0, 0, 0]], [1, [90, 0, 0]]],
                         "scale": [[0, [1, 1, 1]], [1, [1.5, 1, 1]]]}}},
      "Spin": {"length": 2, "loop": true, "tracks": {
        "Gun": {"position": [[0, [0, 0, 0]], [2, [2, 0, 0]]]}}},
      "Rest": {"length": 1, "loop": true}},
    "transitions": [{"from": "Spin", "to": "Rest", "conditions": [{"bool": "Next", "is": true}], "duration": 0.5}]
  }]})";

class PoseTest : public AnimatorTest {
 protected:
  // Asking for "Gun/Magazine" also makes "Gun". The placements below are set before the first
  // frame, so they are the rest that all expected values build on. None is neutral, so a key that
  // replaced the rest instead of combining with it would be noticed.
  PoseTest()
      : animator(MakeAnimator(Controller(kRig), {"Gun/Magazine"})),
        gun(Child(animator, "Gun")),
        magazine(Child(animator, "Gun/Magazine")) {
    gun.setLocalPosition({1.0f, 0.0f, 0.0f});
    magazine.setLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    magazine.setLocalScale({2.0f, 2.0f, 2.0f});
  }
  Animator& animator;
  Transform& gun;
  Transform& magazine;
};

TEST_F(PoseTest, PositionsAddToTheRestAtTheTimesOfTheKeysAndBetween) {
  // The first frame enters the state at time 0, so from here on 30 frames are half a second.
  Frames(1);
  EXPECT_THAT(gun.localPosition(), Near(Vector3{1.0f, 0.0f, 0.0f}));
  Frames(30);
  EXPECT_THAT(gun.localPosition(), Near(Vector3{1.0f, 0.5f, 0.0f}));
  Frames(30);
  EXPECT_THAT(gun.localPosition(), Near(Vector3{1.0f, 1.0f, 0.0f}));
  // At 1.5 s the pose is halfway from (0, 1, 0) to (0, 0, 0.5), which is (0, 0.5, 0.25), added to
  // the rest x of 1.
  Frames(30);
  EXPECT_THAT(gun.localPosition(), Near(Vector3{1.0f, 0.5f, 0.25f}));
  // 2.5 s in all, past the length of 2.
  Frames(60);
  EXPECT_THAT(gun.localPosition(), Near(Vector3{1.0f, 0.0f, 0.5f}))
      << "a state that plays once holds its end";
}

TEST_F(PoseTest, RotationsTurnAfterTheRestAndScalesMultiplyIt) {
  Frames(61);
  // Rest on the left, key on the right: quaternion products depend on the order, and swapping them
  // gives another rotation.
  EXPECT_EQ(magazine.localRotation(),
            Quaternion::Euler(0.0f, 90.0f, 0.0f) * Quaternion::Euler(90.0f, 0.0f, 0.0f));
  // Scales multiply axis by axis: 2 times 1.5 is 3, and the other two stay 2.
  EXPECT_THAT(magazine.localScale(), Near(Vector3{3.0f, 2.0f, 2.0f}));
  EXPECT_THAT(magazine.localPosition(), Near(Vector3::zero())) << "never keyed, never written";
}

TEST_F(PoseTest, ALoopingStateWrapsItsKeys) {
  animator.Play("Spin");
  Frames(1 + 150);  // 2.5 s: half a second into the second loop
  EXPECT_THAT(gun.localPosition(), Near(Vector3{1.5f, 0.0f, 0.0f}));
}

TEST_F(PoseTest, WhatAStateDoesNotKeyGoesBackToRestAndUnkeyedValuesAreLeftAlone) {
  Frames(61);
  // No state keys the gun's scale, so this value must survive both the change of state and the
  // return to rest.
  gun.setLocalScale({4.0f, 4.0f, 4.0f});
  animator.Play("Rest");
  Frames(1);
  EXPECT_THAT(gun.localPosition(), Near(Vector3{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(magazine.localRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
  EXPECT_THAT(magazine.localScale(), Near(Vector3{2.0f, 2.0f, 2.0f}));
  EXPECT_THAT(gun.localScale(), Near(Vector3{4.0f, 4.0f, 4.0f}));
}

TEST_F(PoseTest, ACrossfadeBlendsThePosesByItsProgress) {
  animator.Play("Spin");
  Frames(1 + 60);  // Spin at 1 s: the gun 1 along x
  animator.SetBool("Next", true);
  Frames(1);   // the crossfade starts (Spin now at 61 frames)
  Frames(15);  // half of 0.5 s: Spin at 76 frames is 1.2667 along, Rest at rest
  // Spin keeps running while it fades out. Its offset at 76 frames is 1.2667; half of that plus
  // nothing from Rest gives x = 1.6333.
  EXPECT_THAT(gun.localPosition(), Near(Vector3{1.0f + 0.5f * (76.0f / 60.0f), 0.0f, 0.0f}));
  // 30 frames since the start are the full 0.5 s, so the crossfade is over.
  Frames(15);
  EXPECT_EQ(StateName(animator), "Rest");
  EXPECT_THAT(gun.localPosition(), Near(Vector3{1.0f, 0.0f, 0.0f}));
}

TEST_F(AnimatorTest, APathThatNamesNoObjectIsWarnedAboutOnceAndTheRestStillMoves) {
  Animator& animator = MakeAnimator(Controller(R"({"layers": [{"defaultState": "A",
    "states": {"A": {"length": 1, "tracks": {"Ghost": {"position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]},
                                              "Gun": {"position": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}}}}}]})"),
                                    {"Gun"});
  Frames(61);
  // "Ghost" is keyed in the same state, and its missing object must not stop "Gun". The child
  // rests at the origin, so its position equals the key's offset.
  EXPECT_THAT(Child(animator, "Gun").localPosition(), Near(Vector3{0.0f, 1.0f, 0.0f}));
  // The path is missing for all 61 frames but is reported once.
  EXPECT_THAT(Warnings(),
              ElementsAre(HasSubstr("Animator on 'Rig': no object 'Ghost' to animate")));
}

TEST_F(AnimatorTest, EachLayerPlaysItsOwnStateAndALaterLayerWinsWhereBothKey) {
  Animator& animator = MakeAnimator(Controller(R"({"layers": [
    {"defaultState": "Walk", "states": {"Walk": {"length": 1, "tracks": {
       "Legs": {"position": [[0, [0, 0, 0]], [1, [0, 1, 0]]]},
       "Arms": {"position": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}}}}},
    {"defaultState": "Wave", "states": {"Wave": {"length": 1, "tracks": {
       "Arms": {"position": [[0, [0, 0, 0]], [1, [0, 0, 3]]]}}}}}]})"),
                                    {"Legs", "Arms"});
  Frames(61);
  EXPECT_EQ(animator.layerCount(), 2);
  EXPECT_EQ(StateName(animator, 1), "Wave");
  EXPECT_THAT(Child(animator, "Legs").localPosition(), Near(Vector3{0.0f, 1.0f, 0.0f}));
  // The first layer alone would give y = 1. A y of 0 shows that the later layer replaces that
  // value and neither adds to it nor averages with it.
  EXPECT_THAT(Child(animator, "Arms").localPosition(), Near(Vector3{0.0f, 0.0f, 3.0f}));
}

}  // namespace
}  // namespace animtest
