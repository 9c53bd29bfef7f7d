/*
 * Runs the bot frame by frame in a staged world and checks the controls it holds: W to reload, G
 * to throw, F to fire, and the look and movement axes. The tests place enemies and walls, set
 * walk_speed where progress on foot matters, and count frames until a control changes. Sixty
 * frames stand for one second, so the frame limits follow the bot's timers.
 */
#include "bot_world.h"
#include "platform/ui.h"

namespace bottest {
namespace {

class BotActions : public BotWorld {
 protected:
  BotActions() {
    ammo_ = &UiPath(TestConfig().ammo_text).AddComponent<Text>();
    StartBot();
  }
  Text* ammo_;
};

TEST_F(BotActions, ReloadsAShortMagazineOnlyWhileNothingIsInSight) {
  // The cases 7 and 8 pin the limit, and "7/90" shows that the number before the slash decides.
  // The last case has few rounds but an enemy in view, so it must not reload.
  const struct {
    const char* magazine;
    bool enemy_in_sight;
    bool reloads;
  } cases[] = {
      {"5", false, true},  {"7/90", false, true}, {"8", false, false},
      {"30", false, false}, {"5", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.magazine) + (c.enemy_in_sight ? " aiming" : " nothing in sight"));
    ammo_->setText(c.magazine);
    GameObject* enemy = c.enemy_in_sight ? &Enemy("Enemy", {0, 1.6f, 10}) : nullptr;
    Frames(2);
    EXPECT_EQ(Held(VirtualKey::W), c.reloads);
    if (enemy) GameObject::Destroy(*enemy);
    // Lets a frame pass after the enemy is destroyed, before the next case begins.
    Frames(1);
  }
}

TEST_F(BotActions, ThrowsGrenadesOnlyInRange) {
  const BotConfig config = TestConfig();
  // Tests just inside and just outside both ends of the range.
  for (const float distance : {config.grenade_min_range - 1, config.grenade_min_range + 1,
                               config.grenade_max_range - 1, config.grenade_max_range + 2}) {
    SCOPED_TRACE(distance);
    // Starts the bot again for each distance, so the wait after one throw does not carry over into
    // the next case.
    StartBot();
    GameObject& enemy = Enemy("Enemy", {0, 1.6f, distance});
    const int frames = FramesUntil([] { return Held(VirtualKey::G); }, 60);
    // Reaching the limit of 60 frames means that no throw came within a second.
    EXPECT_EQ(frames < 60,
              distance >= config.grenade_min_range && distance <= config.grenade_max_range);
    GameObject::Destroy(enemy);
    Frames(1);
  }
}

TEST_F(BotActions, ThrowsNoMoreOftenThanItsInterval) {
  BotConfig config = TestConfig();
  config.grenade_every = 4.0f;
  StartBot(config);
  Enemy("Enemy", {0, 1.6f, 12});
  std::vector<double> throws;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    Frames(1);
    // Counts the press rather than the hold, so a key held for several frames is one throw.
    if (TouchControls::GetKeyDown(VirtualKey::G)) throws.push_back(world.clock().unscaledTime());
  }
  // Throws near 0, 4 and 8 s fit into the 600 frames; the next would come at about 12 s.
  ASSERT_EQ(throws.size(), 3u) << "at once, then every 4 s of a 10 s fight";
  for (std::size_t i = 1; i < throws.size(); ++i)
    EXPECT_NEAR(throws[i] - throws[i - 1], config.grenade_every, 2 * kFrame);
}

TEST_F(BotActions, PlaysOnlyWhileTheFightsControlsShow) {
  BotConfig config = TestConfig();
  config.fight_panel = "Canvas/Fight";
  GameObject& fight = UiPath(config.fight_panel);
  fight.SetActive(false);
  StartBot(config);
  // Stands off to one side, so a bot that was playing would have to turn and Mouse X would move.
  Enemy("Enemy", {3, 1.6f, 10});
  Frames(120);
  EXPECT_EQ(Axis("Mouse X"), 0.0f);
  EXPECT_FALSE(Held(VirtualKey::F));
  fight.SetActive(true);
  EXPECT_LT(FramesUntil([] { return Held(VirtualKey::F); }), 600);
}

// The eye sees the head past a corner that stops the bullets: when firing at
// the same spot goes on and on, it moves a little and tries again.
TEST_F(BotActions, StepsAsideWhenFiringAtTheSameSpotGoesOnAndOn) {
  Enemy("Enemy", {0, 1.6f, 10});
  ASSERT_LT(FramesUntil([] { return Held(VirtualKey::F); }), 60);
  const int firing = FramesUntil([] { return Axis("Horizontal") != 0.0f; }, 600);
  // About 240 frames of firing come before the step, and the step itself lasts about 60.
  EXPECT_NEAR(firing / 60.0, 4.0, 0.1);
  const int stepping = FramesUntil([] { return Axis("Horizontal") == 0.0f; }, 600);
  EXPECT_NEAR(stepping / 60.0, 1.0, 0.1);
  EXPECT_TRUE(Held(VirtualKey::F)) << "it keeps firing while it steps";
}

TEST_F(BotActions, StepsAsideWhenAWallHoldsIt) {
  // An enemy beyond a wall ahead: the bot walks straight at the wall.
  Enemy("Enemy", {0, 1.6f, 50});
  // Hides the enemy from view, so the bot walks towards it instead of standing to shoot.
  Wall({0, 1.5f, 30}, {6, 3, 0.5f});
  const auto aside = [] { return Axis("Horizontal"); };
  walk_speed = 4.0f;
  // At 60 frames a check, 150 frames take in two full checks, and neither may find a moving bot
  // held.
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    ASSERT_EQ(aside(), 0.0f) << "free to walk: no need to step aside";
  }
  EXPECT_EQ(Axis("Vertical"), 1.0f);

  walk_speed = 0.0f;
  // Speed can drop partway through a check, which then still sees some progress. The next one sees
  // none, hence two checks of 60 frames and one to spare.
  EXPECT_LE(FramesUntil([&] { return aside() != 0.0f; }), 121) << "within two checks of being held";
  const float side = aside();
  EXPECT_EQ(Axis("Vertical"), 1.0f);

  walk_speed = 4.0f;  // the step freed it: on it goes
  EXPECT_LE(FramesUntil([&] { return aside() == 0.0f; }), 61);
  walk_speed = 0.0f;  // the next wall: the side that worked comes first
  EXPECT_LE(FramesUntil([&] { return aside() != 0.0f; }), 61);
  // The bot must remember which side freed it, whichever side that was.
  EXPECT_EQ(aside(), side);
  // Held while stepping aside: the other side.
  EXPECT_LE(FramesUntil([&] { return aside() == -side; }), 61);
}

TEST_F(BotActions, BacksOutOfACornerThatHoldsItBothWays) {
  Enemy("Enemy", {0, 1.6f, 50});
  Wall({0, 1.5f, 30}, {6, 3, 0.5f});
  walk_speed = 0.0f;  // held whichever way it steps
  // Stepping aside never helps here, so the bot has to run through both sides before it reverses.
  const int forward_first = FramesUntil([] { return Axis("Vertical") < 0.0f; }, 400);
  EXPECT_GE(forward_first, 150) << "both sides tried forward first";
  EXPECT_LE(forward_first, 260) << "backing out within four checks";
  // Two checks of 60 frames, with five frames to spare.
  EXPECT_LE(FramesUntil([] { return Axis("Vertical") > 0.0f; }, 200), 125) << "then forward again, two checks on";
}

TEST_F(BotActions, LeavesAnEnemyItCannotReachForAnother) {
  // The nearer enemy hides behind a wall the bot walks into and never gets
  // past; the other is far to its left, hidden too.
  const Vector3 near{0, 1.6f, 8};
  const Vector3 far{-40, 1.6f, 0};
  Enemy("Enemy", near);
  Wall({0, 1.5f, 6}, {20, 3, 0.5f});
  Enemy("Enemy", far);
  Wall({-35, 1.5f, 0}, {0.5f, 3, 20});
  walk_speed = 0.0f;
  // Time to settle on the nearer enemy, 8 m away against 40 m for the other.
  Seconds(3);
  EXPECT_LT(AimError(near), 30.0f) << "first the nearest it knows of";
  const int frames = FramesUntil([&] { return AimError(far) < 10.0f; }, 60 * 40);
  // The count starts after the 3 seconds above, so the bot stays with the first enemy for more
  // than 6 seconds in all.
  EXPECT_GT(frames, 60 * 3) << "not before it has tried a while";
  EXPECT_LT(frames, 60 * 40) << "it turned to the other in time";
}

TEST_F(BotActions, StandingToShootIsNotBeingHeld) {
  walk_speed = 4.0f;
  Enemy("Enemy", {0, 1.6f, 80});
  Wall({0, 1.5f, 60}, {6, 3, 0.5f});
  Frames(62);  // just past the first check of its walk
  // Stands in front of the wall and in plain view, so the bot stops walking for a reason other
  // than being held.
  GameObject& near = Enemy("Enemy", {0, 1.6f, 14});
  Frames(120);
  EXPECT_EQ(Axis("Vertical"), 0.0f) << "stands to shoot";
  // Without its collider the near enemy must no longer keep the bot standing, and the walk
  // resumes.
  near.GetComponent<Collider>()->setEnabled(false);
  bool sidestepped = false;
  // Ninety frames outlast one check, so a bot that took its two seconds of standing for being held
  // would sidestep within this loop.
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    sidestepped = sidestepped || Axis("Horizontal") != 0.0f;
  }
  EXPECT_EQ(Axis("Vertical"), 1.0f);
  EXPECT_FALSE(sidestepped);
}

}  // namespace
}  // namespace bottest
