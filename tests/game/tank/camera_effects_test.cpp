// The camera shake (registration, its absolute offsets around where it began,
// scaled time, overlapping shakes), the two spinners and the billboard.
#include <gmock/gmock.h>

#include "level/CameraRotation.h"
#include "level/CameraShake.h"
#include "level/LookAtCamera.h"
#include "level/Rotation.h"
#include "platform/time.h"
#include "tank_world.h"

namespace tanktest {
namespace {

class CameraEffects : public TankWorld {
 protected:
  CameraEffects() {
    // The registered shaker is static and could carry over from an earlier test, leaving no room
    // for the first one made here.
    CameraShake::instance = nullptr;
    rig.transform().setPosition(p0);
    Frames(1);  // shakes start inside a frame, which counts toward them
  }
  // The time scale is global, so the slow-motion test must not leave its 0.5 to the tests that
  // follow.
  ~CameraEffects() override { Time::setTimeScale(1.0f); }

  CameraShake& Shaker(float strength, float duration, const char* name = "Shaker") {
    CameraShake& shaker = GameObject::Create(name).AddComponent<CameraShake>();
    // Equal values at both ends make the curve flat, so the offset's limit is `strength`
    // throughout the shake.
    shaker.curve = AnimationCurve::Linear(0.0f, strength, 1.0f, strength);
    shaker.Camera = &rig;
    shaker.duration = duration;
    return shaker;
  }
  Vector3 Offset() const { return rig.transform().position() - p0; }
  // Frames until the shake stops holding the rig: every frame the rig is
  // moved aside, and a running shake puts it back around its p0.
  int FramesHeld() {
    int held = 0;
    for (; held < 600; ++held) {
      rig.transform().setPosition(p0 + Vector3(0.0f, 10.0f, 0.0f));
      Frames(1);
      // The rig was put 10 m up. A shake that still runs pulls it back near p0, so a height above
      // 5 m means nothing held it in this frame.
      if (rig.transform().position().y > p0.y + 5.0f) break;
    }
    return held;
  }

  const Vector3 p0{1.0f, 2.0f, 3.0f};
  GameObject& rig = GameObject::Create("CameraRig");
};

TEST_F(CameraEffects, TheFirstShakerRegistersAndAGoneOneMakesRoom) {
  CameraShake& first = Shaker(0.0f, 1.0f, "First");
  Shaker(0.0f, 1.0f, "Second");
  EXPECT_EQ(CameraShake::instance.get(), &first);
  Object::Destroy(first.gameObject());
  Frames(1);
  // The handle empties with its object. Second does not move up into the place; the next shaker
  // created takes it.
  EXPECT_FALSE(CameraShake::instance);
  CameraShake& third = Shaker(0.0f, 1.0f, "Third");
  EXPECT_EQ(CameraShake::instance.get(), &third);
}

TEST_F(CameraEffects, AZeroCurveKeepsTheCameraStillForTheDuration) {
  Shaker(0.0f, 0.5f).CameraShake_();
  EXPECT_EQ(rig.transform().position(), p0);
  EXPECT_NEAR(FramesHeld(), 30, 1);
}

TEST_F(CameraEffects, OffsetsStayWithinTheCurveAroundTheStartAndEndThere) {
  Shaker(0.2f, 0.5f).CameraShake_();
  int moved = 0;
  // 28 frames stay inside the 30 that 0.5 s lasts, so the shake is still running; the 0.1 s below
  // carries the test past its end.
  for (int i = 0; i < 28; ++i) {
    Frames(1);
    EXPECT_LE(Offset().magnitude(), 0.2f + 1e-5f);
    if (Offset().magnitude() > 1e-4f) ++moved;
  }
  EXPECT_GT(moved, 20);
  Seconds(0.1);
  EXPECT_EQ(rig.transform().position(), p0);
}

TEST_F(CameraEffects, SlowMotionStretchesTheShake) {
  Time::setTimeScale(0.5f);
  // A new scale takes force with the next frame; from then on 0.5 s of game time takes 1 s, or 60
  // frames.
  Frames(1);
  Shaker(0.0f, 0.5f).CameraShake_();
  EXPECT_NEAR(FramesHeld(), 60, 1);
}

TEST_F(CameraEffects, AShakeInsideAnotherEndsAtTheFirstOnesStart) {
  Shaker(0.3f, 1.0f, "Long").CameraShake_();
  Seconds(0.3);
  ASSERT_NE(rig.transform().position(), p0);
  // Short starts at 0.3 s from a displaced rig and ends at 0.5 s, while Long keeps writing
  // positions around p0 until 1.0 s. The checks at 0.8 s and 1.1 s fall before and after the end
  // of Long, which has the last word.
  Shaker(0.3f, 0.2f, "Short").CameraShake_();
  Seconds(0.5);
  EXPECT_LE(Offset().magnitude(), 0.3f + 1e-5f) << "the long one still shakes around its own start";
  Seconds(0.3);
  EXPECT_EQ(rig.transform().position(), p0);
}

TEST_F(CameraEffects, ASecondShakeOutlastingTheFirstEndsWhereItBegan) {
  CameraShake& shaker = Shaker(0.3f, 0.5f);
  shaker.CameraShake_();
  Seconds(0.2);
  const Vector3 shaken = rig.transform().position();
  ASSERT_NE(shaken, p0);
  // This run starts at 0.2 s and takes the shaken position as its centre. The first ends at 0.5 s
  // at p0, this one at about 0.7 s, so the rig is left where the later one began.
  shaker.CameraShake_();
  Seconds(1);
  EXPECT_EQ(rig.transform().position(), shaken);
}

TEST_F(CameraEffects, ShakingWithoutACameraDoesNothing) {
  CameraShake& shaker = Shaker(0.2f, 0.5f);
  shaker.Camera = nullptr;
  shaker.CameraShake_();
  Seconds(1);
  EXPECT_EQ(rig.transform().position(), p0);
}

struct SpinCase {
  const char* name;
  bool setSpeed;
  float degreesPerSecond;
};

class Spinners : public TankWorld, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spinners, TurnAboutTheirOwnVerticalAxis) {
  GameObject& spinner = GameObject::Create("Spinner");
  const Quaternion tilted = Quaternion::Euler(30.0f, 0.0f, 20.0f);
  spinner.transform().setRotation(tilted);
  if (GetParam().setSpeed)
    spinner.AddComponent<CameraRotation>().speed = GetParam().degreesPerSecond;
  else
    spinner.AddComponent<Rotation>();
  Frames(60);  // the first frame runs the start, then turns
  // 60 frames are one second, so the angle equals the speed. Multiplying on the right turns about
  // the object's own tilted axis, not the world's vertical.
  const Quaternion expected = tilted * Quaternion::AngleAxis(GetParam().degreesPerSecond, Vector3::up());
  const Quaternion turned = spinner.transform().rotation();
  // Two axes fix the whole orientation, and comparing them avoids the two signs a quaternion can
  // have for one rotation.
  EXPECT_LT((turned * Vector3::forward() - expected * Vector3::forward()).magnitude(), 1e-3f);
  EXPECT_LT((turned * Vector3::up() - expected * Vector3::up()).magnitude(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Both, Spinners,
                         ::testing::Values(SpinCase{"CameraRotationAtItsSpeed", true, -35.0f},
                                           SpinCase{"RotationAtFifty", false, 50.0f}),
                         ByName());

class Billboard : public TankWorld {
 protected:
  Billboard() { sign.transform().setPosition({0.0f, 2.0f, 0.0f}); }
  GameObject& MainCamera(Vector3 at) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition(at);
    camera.AddComponent<Camera>();
    return camera;
  }
  GameObject& sign = GameObject::Create("Sign");
};

TEST_F(Billboard, IsMirroredAndKeepsFacingTheMainCamera) {
  // The camera is level with the sign, so the expected directions are pure axes: +Z first, then +X
  // after the move.
  GameObject& camera = MainCamera({0.0f, 2.0f, 10.0f});
  sign.AddComponent<LookAtCamera>();
  Frames(1);
  EXPECT_EQ(sign.transform().localScale(), Vector3(-1.0f, 1.0f, 1.0f));
  EXPECT_EQ(sign.transform().forward(), Vector3::forward());
  camera.transform().setPosition({10.0f, 2.0f, 0.0f});
  Frames(1);
  EXPECT_EQ(sign.transform().forward(), Vector3::right());
}

TEST_F(Billboard, KeepsItsOrientationWithoutAMainCamera) {
  const Quaternion turned = Quaternion::Euler(0.0f, 70.0f, 0.0f);
  sign.transform().setRotation(turned);
  GameObject& other = MainCamera({0.0f, 2.0f, 10.0f});
  // Without the tag this camera is not the main one, so the sign has nothing to face; the
  // mirroring happens all the same.
  other.setTag("Untagged");
  sign.AddComponent<LookAtCamera>();
  Frames(3);
  EXPECT_EQ(sign.transform().rotation(), turned);
  EXPECT_EQ(sign.transform().localScale(), Vector3(-1.0f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace tanktest
