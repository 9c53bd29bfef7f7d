// Who hears of a contact or a trigger, in what order, and when pairs are kept
// apart; fast bodies never pass through thin colliders.
#include <functional>

#include "physics_test_support.h"

namespace physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs `act` on the first contact it hears of.
class OnFirstContact : public Component {
 public:
  // Empty until a test assigns it, which happens after the component is already on its object;
  // hence the check before the call. Tests capture their locals by reference, so they must step
  // the world only while those locals live.
  std::function<void(const Collision&)> act;

 protected:
  // Runs at each begin that reaches this object and keeps no count, so a test that wants a single
  // call must arrange a single begin.
  void OnContactBegin(const Collision& collision) override {
    if (act) act(collision);
  }
};

// Gives tests a journal of notifications. Objects passed through Heard write lines such as
// "Floor.Begin(Ball)", receiver first and other side in brackets; objects without a journal stay
// silent, so exact comparisons depend on which ones were wrapped.
class ContactsTest : public PhysicsTest {
 protected:
  // Returns the same object, so it can wrap the call that creates it.
  GameObject& Heard(GameObject& object) {
    Add<ContactJournal>(object);
    return object;
  }
  // Taking the journal also empties it, so successive calls report separate spans. Lines left over
  // from earlier steps come along unless they were taken first.
  std::vector<std::string> HeardWithin(int steps) {
    Steps(steps);
    return TakeJournal();
  }
};

TEST_F(ContactsTest, ADynamicBodyOnStaticGroundBeginsOnBothSidesThenStays) {
  Heard(Floor());
  Heard(DynamicSphere("Ball", {0, 0.52f, 0}, 0.5f));
  std::vector<std::string> lines;
  // Steps one at a time and stops at the first that says anything, so the begin is seen without
  // the stays that follow. The ball starts 2 cm above the floor and needs a few steps to land.
  for (int i = 0; i < 10 && lines.empty(); ++i) lines = HeardWithin(1);
  EXPECT_THAT(lines, ElementsAre("Floor.Begin(Ball)", "Ball.Begin(Floor)"));
  EXPECT_THAT(HeardWithin(1), ElementsAre("Floor.Stay(Ball)", "Ball.Stay(Floor)"));
  EXPECT_THAT(HeardWithin(1), ElementsAre("Floor.Stay(Ball)", "Ball.Stay(Floor)"));
}

TEST_F(ContactsTest, ARestingBodyStaysInContactWhileItSleeps) {
  Heard(Floor());
  Rigidbody& ball = *Heard(DynamicSphere("Ball", {0, 0.5f, 0}, 0.5f)).GetComponent<Rigidbody>();
  Steps(150);
  ASSERT_TRUE(ball.IsSleeping());
  // Drops the begin and the stays gathered while the ball settled, leaving only what the sleeping
  // ball causes.
  TakeJournal();
  EXPECT_THAT(HeardWithin(1), ElementsAre("Floor.Stay(Ball)", "Ball.Stay(Floor)"));
}

TEST_F(ContactsTest, ACollisionNamesTheOtherSideWithPointsFacingTheReceiver) {
  Floor();
  GameObject& ball = DynamicSphere("Ball", {0, 2, 0}, 0.5f);
  struct Seen {
    Vector3 normal, point, relative;
    const Rigidbody* body = nullptr;
    const Transform* transform = nullptr;
    int contacts = 0;
  };
  std::vector<Seen> seen;
  // Copies what it needs while the callback runs; the checks on the copies follow after the steps.
  Add<OnFirstContact>(ball).act = [&](const Collision& c) {
    seen.push_back({c.GetContact(0).normal, c.GetContact(0).point, c.relativeVelocity(), c.rigidbody(),
                    &c.transform(), c.contactCount()});
    EXPECT_EQ(c.GetContact(0).thisCollider, ball.GetComponent<Collider>());
  };
  Steps(60);
  // One begin in sixty steps: the ball lands once and does not bounce into a second contact.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0].normal.y, 1.0f, 1e-4f) << "from the floor toward the ball";
  EXPECT_NEAR(seen[0].point.y, 0.0f, 0.02f);
  // A fall of 1.5 m gives about 5.4 m/s downward, so zero less that velocity points up at about
  // 5.4.
  EXPECT_GT(seen[0].relative.y, 4.0f) << "the floor's velocity less the falling ball's";
  // The floor is a collider without a body, so there is none to name.
  EXPECT_EQ(seen[0].body, nullptr);
  EXPECT_EQ(seen[0].transform->gameObject().name(), "Floor");
  EXPECT_GE(seen[0].contacts, 1);
}

TEST_F(ContactsTest, KinematicAgainstStaticGivesNothingKinematicAgainstDynamicGives) {
  Heard(StaticBox("Wall", {0, 0, 0}, {1, 4, 4}));
  GameObject& ram = Heard(DynamicBox("Ram", {-3, 0, 0}, Vector3::one(), false));
  ram.GetComponent<Rigidbody>()->setIsKinematic(true);
  Heard(DynamicBox("Crate", {3, 0, 0}, Vector3::one(), false));
  Steps(1);
  // Through the wall: no word from either side.
  for (int step = 1; step <= 55; ++step) {
    // Computed from the start each time, not added up, so rounding does not accumulate. The ram's
    // centre reaches x = 2 at step 50, where its front face meets the crate's at 2.5.
    ram.GetComponent<Rigidbody>()->MovePosition({-3.0f + 0.1f * step, 0, 0});
    Steps(1);
  }
  const std::vector<std::string> lines = TakeJournal();
  // The name is searched for anywhere in the line, which covers the wall both as receiver and as
  // other side.
  for (const std::string& line : lines) EXPECT_EQ(line.find("Wall"), std::string::npos) << line;
  // Contains, not an exact list, because the ram keeps pushing the crate and stays are journaled
  // too.
  EXPECT_THAT(lines, ::testing::Contains("Ram.Begin(Crate)"));
  EXPECT_THAT(lines, ::testing::Contains("Crate.Begin(Ram)"));
}

TEST_F(ContactsTest, TriggersGiveOnlyTriggerEnterOnceOnEntry) {
  GameObject& zone = Heard(StaticBox("Zone", {0, 0, 0}, {2, 2, 2}));
  zone.GetComponent<Collider>()->setIsTrigger(true);
  Heard(StaticBox("Post", {0, 0, 1.5f}, {0.2f, 0.2f, 0.2f}));  // static solid inside: nothing
  GameObject& ball = Heard(DynamicSphere("Ball", {-3, 0, 0}, 0.25f, false));
  ball.GetComponent<Rigidbody>()->setVelocity({5, 0, 0});
  std::vector<std::string> lines = HeardWithin(60);
  // At 5 m/s the ball covers 6 m in sixty steps, from x = -3 to 3, so it enters the zone, crosses
  // it and leaves. The exact list shows that neither staying nor leaving adds a line.
  EXPECT_THAT(lines, ElementsAre("Zone.Trigger(Ball)", "Ball.Trigger(Zone)"));
}

TEST_F(ContactsTest, AKinematicBodyEnteringATriggerIsHeard) {
  GameObject& zone = Heard(StaticBox("Zone", {0, 0, 0}, {2, 2, 2}));
  zone.GetComponent<Collider>()->setIsTrigger(true);
  GameObject& cart = Heard(DynamicBox("Cart", {-3, 0, 0}, Vector3::one(), false));
  cart.GetComponent<Rigidbody>()->setIsKinematic(true);
  Steps(1);
  // Placed through its transform in one jump, with no velocity and no path between: overlap at the
  // new place is enough to be heard.
  cart.transform().setPosition({0, 0, 0});
  EXPECT_THAT(HeardWithin(2), ElementsAre("Zone.Trigger(Cart)", "Cart.Trigger(Zone)"));
}

TEST_F(ContactsTest, ATriggerOnABodyTellsItsObjectItsBodyAndTheOtherSide) {
  Heard(StaticBox("Post", {3, 0, 0}, {0.5f, 2, 2}));
  GameObject& cart = Heard(Object("Cart", {0, 0, 0}));
  GameObject& sensor = Heard(Object("Sensor"));
  sensor.transform().SetParent(&cart.transform(), false);
  sensor.transform().setLocalPosition({1, 0, 0});
  Add<SphereCollider>(sensor).setIsTrigger(true);
  Body(cart, 1.0f, false).setIsKinematic(true);
  Steps(1);
  // The sensor starts at x = 1, well short of the post's near face at 2.75, so nothing may be
  // heard yet.
  EXPECT_THAT(TakeJournal(), IsEmpty());
  // Moving the cart by 1.5 puts the sensor's centre at 2.5, a quarter metre from that face.
  cart.transform().setPosition({1.5f, 0, 0});  // the sensor follows into the post
  // The sensor's own object hears first, then the object carrying its body. The post is told of
  // the sensor, the collider that touched it, and not of the cart.
  EXPECT_THAT(HeardWithin(2),
              ElementsAre("Post.Trigger(Sensor)", "Sensor.Trigger(Post)", "Cart.Trigger(Post)"));
}

TEST_F(ContactsTest, AChildColliderReportsToItsBodysObject) {
  GameObject& floor = Heard(Floor());
  GameObject& cart = Heard(Object("Cart", {0, 0.3f, 0}));
  GameObject& wheel = Heard(Object("Wheel"));
  wheel.transform().SetParent(&cart.transform(), false);
  Add<SphereCollider>(wheel).setRadius(0.3f);
  Body(cart);
  GameObject* heard_from = nullptr;
  // The journal names the collider's object, so this second listener is needed to see which object
  // the collision itself reports.
  Add<OnFirstContact>(floor).act = [&](const Collision& c) { heard_from = &c.gameObject(); };
  std::vector<std::string> lines;
  for (int i = 0; i < 10 && lines.empty(); ++i) lines = HeardWithin(1);
  // Unlike a trigger, a contact is not told to the child: the wheel has a journal too, yet only
  // the cart, which owns the body, writes a line.
  EXPECT_THAT(lines, ElementsAre("Floor.Begin(Wheel)", "Cart.Begin(Floor)"));
  EXPECT_EQ(heard_from, &cart) << "the other side names the body's object";
}

TEST_F(ContactsTest, NotificationsFollowCreationOrderWhateverTheMemoryLayout) {
  Heard(Floor());
  std::vector<std::string> names;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Ball" + std::to_string(i);
    // Created out of place order, so Bullet's own order is not creation order.
    Heard(DynamicSphere(name, {static_cast<float>((i * 7) % 6) * 2.0f - 5.0f, 0.5f, 0}, 0.5f));
    names.push_back(name);
  }
  std::vector<std::string> lines;
  // The balls start exactly at floor height and 2 m apart, so they all begin in the same step and
  // never touch each other. The loop stops at the first step with lines, so a ball landing later
  // would be missing from the list.
  for (int i = 0; i < 10 && lines.empty(); ++i) lines = HeardWithin(1);
  std::vector<std::string> expected;
  for (const std::string& name : names) {
    expected.push_back("Floor.Begin(" + name + ")");
    expected.push_back(name + ".Begin(Floor)");
  }
  // Compares the whole sequence: pairs in the order the balls were created, and within a pair the
  // floor first, as it was created before them.
  EXPECT_EQ(lines, expected);
}

TEST_F(ContactsTest, TheOtherSideHearsOfAContactEvenWhenTheFirstSideRetiresItself) {
  GameObject& bullet = DynamicSphere("Bullet", {-2, 1, 0}, 0.1f, false);
  Heard(DynamicBox("Player", {0, 1, 0}, {1, 2, 1}, false));
  // Added before the bullet's journal, so the bullet is already inactive when its own journal is
  // due; both that line and the player's must still arrive.
  Add<OnFirstContact>(bullet).act = [&](const Collision&) { bullet.SetActive(false); };
  Heard(bullet);
  bullet.GetComponent<Rigidbody>()->setVelocity({20, 0, 0});
  const std::vector<std::string> lines = HeardWithin(20);
  // The exact list also shows that no stay follows once the bullet is inactive.
  EXPECT_THAT(lines, ElementsAre("Bullet.Begin(Player)", "Player.Begin(Bullet)"));
  EXPECT_FALSE(bullet.activeSelf());
}

TEST_F(ContactsTest, IgnoredPairsPassThroughEachOtherAndSayNothing) {
  GameObject& floor = Heard(Floor());
  GameObject& ghost = Heard(DynamicSphere("Ghost", {0, 0.6f, 0}, 0.5f));
  GameObject& ball = Heard(DynamicSphere("Ball", {3, 0.6f, 0}, 0.5f));
  Physics::IgnoreCollision(*ghost.GetComponent<Collider>(), *floor.GetComponent<Collider>());
  // Asked with the two colliders swapped: the ignored pair has no order.
  EXPECT_TRUE(Physics::GetIgnoreCollision(*floor.GetComponent<Collider>(), *ghost.GetComponent<Collider>()));
  const std::vector<std::string> lines = HeardWithin(50);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  // The second ball is the control: the floor still holds what was not ignored.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
  for (const std::string& line : lines) EXPECT_EQ(line.find("Ghost"), std::string::npos) << line;
}

TEST_F(ContactsTest, IgnoringAPairAlreadyTouchingDropsItsContactsAtOnce) {
  GameObject& floor = Floor();
  GameObject& ball = DynamicSphere("Ball", {0, 0.5f, 0}, 0.5f);
  Steps(150);
  // Makes sure the ball is asleep, the hard case: it must be woken as well as lose its contact, or
  // it would hang in place.
  ASSERT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
  Physics::IgnoreCollision(*ball.GetComponent<Collider>(), *floor.GetComponent<Collider>());
  Steps(30);
  EXPECT_LT(ball.transform().position().y, -0.5f);
}

TEST_F(ContactsTest, TheLayerMatrixKeepsLayersApart) {
  GameObject& floor = Floor();
  floor.setLayer(9);
  GameObject& ghost = DynamicSphere("Ghost", {0, 0.6f, 0}, 0.5f);
  ghost.setLayer(8);
  GameObject& ball = DynamicSphere("Ball", {3, 0.6f, 0}, 0.5f);
  ball.setLayer(7);
  // Only the pair 8 and 9 is switched off, so the layer 7 ball still lands on the floor. The
  // queries below check that the pair reads the same in either order and that 7 and 9 are
  // untouched.
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(7, 9));
  Steps(50);
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
}

// A 5 cm ball at 400 m/s moves 8 m a step: without sweeping it would skip a
// 0.3 m box most of the time.
class FastBodyTest : public ContactsTest, public ::testing::WithParamInterface<CollisionDetectionMode> {
 protected:
  // Whether the bullet, started `offset` metres early, hit the box.
  bool Hits(float offset) {
    // Fires one shot along x at the box and cleans up after itself, so a test can call it
    // repeatedly.
    GameObject& bullet = DynamicSphere("Bullet", {-offset, 1, 0}, 0.05f, false);
    Rigidbody& body = *bullet.GetComponent<Rigidbody>();
    body.setCollisionDetectionMode(GetParam());
    body.setVelocity({400, 0, 0});
    Steps(6);
    // The box spans x = 19.85 to 20.15, so a centre past 20.15 has gone through. Six steps at 8 m
    // would carry an unhindered bullet some 48 m.
    const bool passed = bullet.transform().position().x > 20.15f;
    // Taken for each shot, so a begin from one bullet cannot count for the next.
    const std::vector<std::string> lines = TakeJournal();
    Object::DestroyNow(bullet);
    // Both are required: a bullet stopped without a word and one that is heard but passes through
    // count as misses.
    return !passed && std::find(lines.begin(), lines.end(), "Box.Begin(Bullet)") != lines.end();
  }
};

TEST_P(FastBodyTest, StopsAtAThinBoxFromEveryStartingPoint) {
  Heard(StaticBox("Box", {20, 1, 0}, {0.3f, 0.3f, 0.3f}));
  int hits = 0;
  constexpr int kTries = 40;
  // Offsets run from 0 to 7.8 in steps of 0.2, spreading the starts over one 8 m step and so
  // trying many places where a step may end relative to the box.
  for (int i = 0; i < kTries; ++i) hits += Hits(i * 8.0f / kTries) ? 1 : 0;
  if (GetParam() == CollisionDetectionMode::Continuous)
    EXPECT_EQ(hits, kTries);
  else
    EXPECT_LT(hits, kTries / 2) << "the discrete case should miss: the test has teeth";
}

INSTANTIATE_TEST_SUITE_P(Modes, FastBodyTest,
                         ::testing::Values(CollisionDetectionMode::Continuous,
                                           CollisionDetectionMode::Discrete),
                         [](const auto& param) {
                           // Any mode other than Continuous is named Discrete, and test names must
                           // be unique, so a third mode would need a name of its own here.
                           return param.param == CollisionDetectionMode::Continuous ? "Continuous"
                                                                                    : "Discrete";
                         });

// Off its centre a fast ball is turned away by a predicted contact before it
// arrives; that is still a hit.
TEST_F(ContactsTest, AFastBodyGrazingASmallStaticSphereIsHeardWhereverItStrikes) {
  GameObject& head = Heard(GameObject::Create("Head"));
  head.transform().setPosition({15, 1.7f, 0});
  head.AddComponent<SphereCollider>().setRadius(0.14f);
  // The radii sum to 0.19, so even the widest offset of 0.17 still strikes, though only by a
  // graze.
  for (float offset : {0.0f, 0.06f, 0.12f, 0.17f}) {
    GameObject& bullet = DynamicSphere("Bullet", {0, 1.7f + offset, 0}, 0.05f, false);
    bullet.GetComponent<Rigidbody>()->setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    bullet.GetComponent<Rigidbody>()->setVelocity({400, 0, 0});
    EXPECT_THAT(HeardWithin(4), ::testing::Contains("Head.Begin(Bullet)")) << "offset " << offset;
    // Removed before the next shot, so one bullet is in the world at a time.
    Object::DestroyNow(bullet);
  }
}

TEST_F(ContactsTest, AFastBodyCrossingAThinTriggerIsHeardAndHitsWhatIsBehind) {
  GameObject& tank = Heard(StaticBox("Tank", {10, 1, 0}, {0.3f, 2, 2}));
  tank.GetComponent<Collider>()->setIsTrigger(true);
  Heard(StaticBox("Wall", {30, 1, 0}, {0.3f, 3, 3}));
  GameObject& bullet = DynamicSphere("Bullet", {0, 1, 0}, 0.05f, false);
  bullet.GetComponent<Rigidbody>()->setCollisionDetectionMode(CollisionDetectionMode::Continuous);
  bullet.GetComponent<Rigidbody>()->setVelocity({400, 0, 0});
  // Unswept, the bullet would go from x = 8 to 16 and never overlap the tank at a step's end. The
  // wall near x = 30 is reached in the fourth step, provided the trigger has not stopped it.
  const std::vector<std::string> lines = HeardWithin(8);
  EXPECT_THAT(lines, ::testing::Contains("Tank.Trigger(Bullet)"));
  EXPECT_THAT(lines, ::testing::Contains("Wall.Begin(Bullet)"));
}

// The crossing of a trigger is found where the trigger is now: one riding
// on a body that has moved, and never one whose layer ignores the bullet.
TEST_F(ContactsTest, AFastBodyCrossesATriggerWhereItsBodyHasTakenItUnlessItsLayerIgnoresIt) {
  GameObject& hull = Object("Hull", {10, 1, -6});
  Body(hull, 10.0f, false).setIsKinematic(true);
  GameObject& turret = Heard(Object("Turret"));
  turret.transform().SetParent(&hull.transform(), false);
  BoxCollider& box = turret.AddComponent<BoxCollider>();
  box.setSize({0.3f, 2, 2});
  box.setIsTrigger(true);
  // Lets the physics world take in the turret at z = -6 first, so the move below really is a
  // change of place.
  Steps(1);
  hull.transform().setPosition({10, 1, 0});
  Steps(1);
  TakeJournal();

  // Fires along z = 0, where the hull has just been moved, with the bullet on the given layer. It
  // returns what that shot alone caused.
  auto Fire = [&](int layer) {
    GameObject& bullet = DynamicSphere("Bullet", {0, 1, 0}, 0.05f, false);
    bullet.setLayer(layer);
    bullet.GetComponent<Rigidbody>()->setCollisionDetectionMode(CollisionDetectionMode::Continuous);
    bullet.GetComponent<Rigidbody>()->setVelocity({400, 0, 0});
    std::vector<std::string> lines = HeardWithin(4);
    Object::DestroyNow(bullet);
    return lines;
  };
  EXPECT_THAT(Fire(0), ::testing::Contains("Turret.Trigger(Bullet)"));
  // The turret's own layer is changed and not the hull's: the trigger sits on the turret.
  turret.setLayer(8);
  Physics::IgnoreLayerCollision(8, 9);
  // The same shot was heard on layer 0, so silence here comes from the layers and not from a
  // missed crossing.
  EXPECT_THAT(Fire(9), ::testing::Not(::testing::Contains("Turret.Trigger(Bullet)")));
}

}  // namespace
}  // namespace physicstest
