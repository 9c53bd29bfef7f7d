// A blast's fireball and smoke ball: swell to their peak, shrink to nothing,
// and go away when done.
#include <gtest/gtest.h>

#include "platform/game_object.h"
#include "platform/transform.h"
#include "player/feedback/BlastBloom.h"
#include "support/context_world.h"

namespace {

TEST(BloomSize, SwellsToThePeakThenShrinksToNothing) {
  EXPECT_FLOAT_EQ(BloomSize(0.0f, 0.2f, 1.0f), 0.2f);
  // Halfway through the growth, the size is midway between 0.2 and the peak of 1.
  EXPECT_FLOAT_EQ(BloomSize(0.1f, 0.2f, 1.0f), 0.6f);
  EXPECT_FLOAT_EQ(BloomSize(0.2f, 0.2f, 1.0f), 1.0f);
  // 0.4 into a shrink that lasts 0.8, so half the peak is left.
  EXPECT_FLOAT_EQ(BloomSize(0.6f, 0.2f, 1.0f), 0.5f);
  EXPECT_EQ(BloomSize(1.0f, 0.2f, 1.0f), 0.0f);
  // An age before the start gives no size at all.
  EXPECT_EQ(BloomSize(-0.1f, 0.2f, 1.0f), 0.0f);
}

class BloomInTheWorld : public testing_support::ContextWorld {};

TEST_F(BloomInTheWorld, RisesWhileItLivesAndHidesWhenDone) {
  FailOnProblems();
  GameObject& ball = GameObject::Create("SmokeBall");
  ball.transform().setPosition({0, 1, 0});
  BlastBloom& bloom = ball.AddComponent<BlastBloom>();
  bloom.PeakSize = 4.0f;
  bloom.GrowSeconds = 0.5f;
  bloom.LifeSeconds = 2.0f;
  bloom.RiseSpeed = 1.0f;
  Frames(1);
  Seconds(0.5);
  EXPECT_NEAR(ball.transform().localScale().x, 4.0f, 0.15f);
  // Rising at 1 per second for half a second lifts it from 1 to about 1.5.
  EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.05f);
  // Brings the age to about 2.1 seconds, just past the life of 2.
  Seconds(1.6);
  EXPECT_FALSE(ball.activeSelf());
}

}  // namespace
