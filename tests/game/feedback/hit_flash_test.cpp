// An enemy bullet striking the player flashes the screen edge on the side it
// came from, relative to where the main camera looks, and the flash fades.
#include <gtest/gtest.h>

#include <string>

#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/transform.h"
#include "player/feedback/HitFlash.h"
#include "player/feedback/PlayerHitReport.h"
#include "support/context_world.h"

namespace {

// Builds a HUD with four edge images, a camera and a player, then fires real physics balls at the
// player. The hit travels from collision through the player's report to the flash, and the tests
// read back which edge images are enabled.
class HitFlashOnTheHud : public testing_support::ContextWorld {
 protected:
  HitFlashOnTheHud() {
    context.WithPhysics();
    FailOnProblems();
    GameObject& edges = GameObject::Create("HitEdges");
    flash = &edges.AddComponent<HitFlash>();
    flash->Front = &Edge("Front");
    flash->Right = &Edge("Right");
    flash->Back = &Edge("Back");
    flash->Left = &Edge("Left");

    GameObject& eye = GameObject::Create("Eye");
    eye.setTag("MainCamera");
    eye.AddComponent<Camera>();
    // With the view turned to +X, world and view directions disagree: +Z now lies to the left. A
    // flash that ignored the camera would light Front for a shot from +Z and fail.
    eye.transform().setRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));  // facing +X

    player.setTag("Player");
    player.AddComponent<CapsuleCollider>();
    player.AddComponent<PlayerHitReport>();
    Frames(1);
  }

  Image& Edge(const char* name) { return GameObject::Create(name).AddComponent<Image>(); }

  // A tagged ball flying at the player from 2 m away along `from`.
  void ShootFrom(Vector3 from, const std::string& tag = "EnemyBullet") {
    GameObject& ball = GameObject::Create("Ball");
    ball.setTag(tag);
    ball.AddComponent<SphereCollider>().setRadius(0.05f);
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    body.setUseGravity(false);
    // At 30 m/s the ball covers 0.6 m in a 0.02 s step, twelve times its radius, so it is swept
    // and contact does not depend on where a step ends.
    body.setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    // `from` must be a unit vector, since it sets both distance and speed. For {0, 0, 1} the ball
    // starts at z = 2 and flies at z = -30 per second toward the player at the origin.
    ball.transform().setPosition(from * 2.0f);
    body.setVelocity(from * -30.0f);
    // The flight takes under 0.07 s, so the hit has landed by now and the flash must still be lit
    // when the test looks.
    Seconds(0.2);
  }
  bool Lit(const Handle<Image>& edge) const { return edge->enabled(); }

  HitFlash* flash = nullptr;
  // Created by its initializer, so it already exists when the constructor body adds the tag and
  // components.
  GameObject& player = GameObject::Create("Player");
};

TEST_F(HitFlashOnTheHud, StartsDark) {
  EXPECT_FALSE(Lit(flash->Front) || Lit(flash->Right) || Lit(flash->Back) || Lit(flash->Left));
}

TEST_F(HitFlashOnTheHud, AShotFromPlusZLightsTheLeftEdgeOfAViewFacingPlusX) {
  ShootFrom({0, 0, 1});
  EXPECT_TRUE(Lit(flash->Left));
  EXPECT_FALSE(Lit(flash->Front) || Lit(flash->Right) || Lit(flash->Back));
  Seconds(0.5);
  EXPECT_FALSE(Lit(flash->Left));
}

TEST_F(HitFlashOnTheHud, AShotFromAheadLightsTheTopEdge) {
  ShootFrom({1, 0, 0});
  EXPECT_TRUE(Lit(flash->Front));
  EXPECT_FALSE(Lit(flash->Left) || Lit(flash->Right) || Lit(flash->Back));
}

TEST_F(HitFlashOnTheHud, SomethingElseStrikingThePlayerFlashesNothing) {
  // Same flight as the shot that lights the left edge, with just the tag changed, so the dark
  // result is down to the tag.
  ShootFrom({0, 0, 1}, "Bullet");
  EXPECT_FALSE(Lit(flash->Front) || Lit(flash->Right) || Lit(flash->Back) || Lit(flash->Left));
}

}  // namespace
