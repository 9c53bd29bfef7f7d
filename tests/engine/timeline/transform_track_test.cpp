// A transform track moves its object's local placement along the keys.
#include "timeline_test_support.h"

#include "platform/transform.h"

namespace timelinetest {
namespace {

class TransformTrackTest : public TimelineTest {};

TEST_F(TransformTrackTest, TheObjectFollowsTheKeysOnItsLocalTransform) {
  PlayableDirector& director = Director(Timeline(R"({"duration": 4, "tracks": [
      {"name": "Camera", "type": "transform",
       "position": [[1, [0, 2, 0]], [3, [4, 2, -8]]],
       "rotation": [[0, [0, 0, 0]], [4, [0, 720, 0]]]}]})"));
  GameObject& parent = Object("Rig");
  parent.transform().setLocalPosition({100, 0, 0});
  GameObject& camera = Object("Camera");
  camera.transform().SetParent(&parent.transform(), false);
  Bind(director, "Camera", camera);
  director.Play();
  // Before the first key its value holds.
  EXPECT_EQ(camera.transform().localPosition(), (Vector3{0, 2, 0}));
  director.setTime(2.0);
  EXPECT_EQ(camera.transform().localPosition(), (Vector3{2, 2, -4}));
  EXPECT_EQ(camera.transform().position(), (Vector3{102, 2, -4}));
  // Euler keys interpolate per axis: 0 to 720 turns twice, so at 2.25 s it is 405°, i.e. 45°.
  director.setTime(2.25);
  const Vector3 forward = camera.transform().localRotation() * Vector3{0, 0, 1};
  EXPECT_NEAR(forward.x, 0.7071068f, 1e-5);
  EXPECT_NEAR(forward.z, 0.7071068f, 1e-5);
  director.setTime(3.5);
  EXPECT_EQ(camera.transform().localPosition(), (Vector3{4, 2, -8}));
}

TEST_F(TransformTrackTest, AChannelLeftOutIsNotTouched) {
  PlayableDirector& director = Director(Timeline(R"({"duration": 1, "tracks": [
      {"name": "Door", "type": "transform", "interpolation": "smooth", "rotation": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]})"));
  GameObject& door = Object("Door");
  door.transform().setLocalPosition({1, 2, 3});
  Bind(director, "Door", door);
  director.Play();
  Frames(30);
  EXPECT_EQ(door.transform().localPosition(), (Vector3{1, 2, 3}));
}

}  // namespace
}  // namespace timelinetest
