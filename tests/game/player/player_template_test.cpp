// The player template in a real run: placed on a floor in a gameplay scene
// of its own, beside the game's services and content, it stands, sees through the
// first-person camera, walks, carries the owned weapons, and collapses on
// the floor after a defeat.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/control_state.h"
#include "level/CameraShake.h"
#include "platform/rendering.h"
#include "platform/store.h"
#include "platform/transform.h"
#include "player/AutomaticGunScriptVarnok.h"
#include "player/FpsControllerVarnok.h"
#include "support/game_session.h"
#include "support/gameplay_content.h"

namespace playertest {
namespace {

// A floor and the player template standing on it.
const char* const kScene = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
  {"template": "player/Player", "position": [0, 0.9, 0]}
]})";

using StoredInts = std::vector<std::pair<std::string, int>>;

// Runs the player template inside a full game session and checks it through the registered
// controller instance. The progress is stored first, the session then starts the GamePlay scene,
// and sixty frames pass before a test begins. Tests act through the controls or call the
// controller directly, let the game run, and look at cameras, positions and carried weapons.
// CarriedWeaponsTest adds owned guns by passing its own progress.
class PlayerTemplateTest : public ::testing::Test {
 protected:
  // `progress` is stored before the scene starts, so the carried list is built from it.
  explicit PlayerTemplateTest(StoredInts progress = {}) : progress_(std::move(progress)) {
    game.RunFrames(60);
  }
  ~PlayerTemplateTest() override { engine::Controls().ReleaseAll(controls); }

  // Dereferences the registered instance, so it is usable only once the scene has created the
  // player.
  FpsControllerVarnok& player() { return *FpsControllerVarnok::instance; }
  void PressNext() {
    engine::Controls().Press(VirtualKey::N, controls);
    // Pressed and released without a frame between; the press still counts in the frames run
    // afterwards.
    engine::Controls().Release(VirtualKey::N, controls);
  }
  // The path is relative to the player and must exist, as the result of the search is dereferenced
  // directly.
  GameObject& Part(const char* path) { return player().transform().Find(path)->gameObject(); }

  // Declared before the session because members are built in this order: the session's start reads
  // both the progress and the content path.
  StoredInts progress_;
  testing_support::GameplayContent content{kScene};
  testing_support::GameSession game{[this](engine::RunOptions& o) {
                                      o.content_dir = content.path();
                                      o.scene = "GamePlay";
                                    },
                                    [this] {
                                      for (const auto& [key, value] : progress_)
                                        Prefs::SetInt(key, value);
                                    }};
  engine::ControlSource controls{engine::SourceKind::Screen};
};

TEST_F(PlayerTemplateTest, ItStandsOnTheFloorAndSeesThroughTheFirstPersonCamera) {
  ASSERT_TRUE(FpsControllerVarnok::instance);
  EXPECT_TRUE(player()._isGrounded);
  EXPECT_NEAR(player().transform().position().y, 0.9f, 0.02f);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(&Camera::main()->transform(), &Part("Arms/Main Camera").transform());
  // The cameras are expected in drawing order, so the last one is drawn over the world.
  const std::vector<Camera*> drawn = Camera::allCameras();
  ASSERT_EQ(drawn.size(), 2u) << "the world, then the weapons over it";
  EXPECT_EQ(drawn.back()->gameObject().name(), "Weapon Camera");
  EXPECT_FALSE(player().ChildObj->activeSelf());
  EXPECT_FALSE(player().Camera->activeSelf());
  // The arms sit 0.65 above the body's centre, which itself stands at 0.9.
  EXPECT_NEAR(player().arms->position().y, 0.9f + 0.65f, 0.02f);
}

TEST_F(PlayerTemplateTest, TheStickWalksIt) {
  engine::Controls().SetAxis("Vertical", controls, 1.0f);
  game.RunFor(1.0);
  EXPECT_GT(player().transform().position().z, 4.0f);
  EXPECT_NEAR(player().transform().position().y, 0.9f, 0.02f);
}

TEST_F(PlayerTemplateTest, ABlastShakesTheViewThenLeavesItOnTheShoulders) {
  ASSERT_TRUE(CameraShake::instance);
  const Vector3 rest = player().arms->position();
  CameraShake::instance->CameraShake_();
  // The shake is sampled after three frames, while it is still moving the arms; a second later
  // they must be back within a millimetre.
  game.RunFrames(3);
  EXPECT_GT((player().arms->position() - rest).magnitude(), 0.001f);
  game.RunFor(1.0);
  EXPECT_LT((player().arms->position() - rest).magnitude(), 0.001f);
}

TEST_F(PlayerTemplateTest, AfterADefeatTheBodyLiesOnTheFloorSeenFromOutside) {
  player().LevelFailedd();
  game.RunFor(3.9);
  // Taken while the gun is still in the hand, as the reference for where it falls during the
  // remaining 4.1 s.
  const Vector3 held = player().Gun_Obj->transform().position();
  game.RunFor(4.1);
  const std::vector<Camera*> drawn = Camera::allCameras();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn.front()->gameObject().name(), "OutsideCamera");
  // Distances from here are taken horizontally, so the height of a fallen part is judged
  // separately.
  const Vector3 axis = player().transform().position();
  for (const Handle<GameObject>& part : player().Ragdoll_objs) {
    const Vector3 at = part->transform().position();
    // An upright part has an up.y of 1; a value below 0.3 means it leans more than about 72
    // degrees.
    EXPECT_LT(std::fabs(part->transform().up().y), 0.3f) << part->name() << " has fallen over";
    EXPECT_LT(at.y, 0.5f) << part->name();
    EXPECT_LT((Vector3{at.x - axis.x, 0.0f, at.z - axis.z}).magnitude(), 1.2f) << part->name();
  }
  const Vector3 dropped = player().Gun_Obj->transform().position();
  EXPECT_LT(dropped.y, 0.15f) << "the dropped gun too";
  EXPECT_LT((Vector3{dropped.x - held.x, 0.0f, dropped.z - held.z}).magnitude(), 0.05f)
      << "straight down from the hand, not pushed out of the capsule";
}

class CarriedWeaponsTest : public PlayerTemplateTest {
 protected:
  // Three entries are owned, and gun 2 has skin 2 stored while gun 0 has none, so both the chosen
  // and the default look can be checked.
  CarriedWeaponsTest()
      : PlayerTemplateTest({{"Guns0", 1}, {"Guns2", 1}, {"Guns6", 1}, {"MaterialNuber2", 2}}) {}
  std::string Shown() {
    std::string shown;
    for (const Handle<GameObject>& w : player().WeaponsObj) {
      // Names are joined with a comma, so two weapons shown at once would not match any single
      // expected name.
      if (w->activeSelf()) shown += (shown.empty() ? "" : ", ") + w->name();
    }
    return shown;
  }
};

TEST_F(CarriedWeaponsTest, TheOwnedGunsAndTheGrenadeAreCarriedAndNextCyclesThem) {
  ASSERT_EQ(player().WeaponsObj.size(), 3u);
  EXPECT_EQ(Shown(), "Kestrel Carbine");
  // The first weapon is already shown, so the order begins with the second entry and its last
  // press checks the wrap.
  const std::vector<std::string> order{"Bulldog Rifle", "Grenade", "Kestrel Carbine"};
  for (const std::string& next : order) {
    PressNext();
    game.RunFrames(2);
    EXPECT_EQ(Shown(), next);
  }
}

TEST_F(CarriedWeaponsTest, ShowingAWeaponEnablesItsGunButNextLeavesTheFlagAlone) {
  const auto gun = [this](const char* path) {
    return Part(path).GetComponent<AutomaticGunScriptVarnok>();
  };
  // Both guns are disabled by hand first, so an enabled flag later can only come from the call
  // under test.
  gun("Arms/Kestrel Carbine")->setEnabled(false);
  gun("Arms/Bulldog Rifle")->setEnabled(false);
  player().Weapons(0);
  EXPECT_TRUE(gun("Arms/Kestrel Carbine")->enabled());
  // The key changes which weapon object is active but, unlike the direct call to Weapons, does not
  // touch the gun component's flag.
  PressNext();
  game.RunFrames(2);
  EXPECT_EQ(Shown(), "Bulldog Rifle");
  EXPECT_FALSE(gun("Arms/Bulldog Rifle")->enabled());
}

TEST_F(CarriedWeaponsTest, EachCarriedGunWearsItsStoredSkin) {
  const auto worn = [this](const char* part) {
    // The material is compared by name, so the part must have a renderer with a material assigned.
    return Part(part).GetComponent<Renderer>()->sharedMaterial()->name();
  };
  EXPECT_EQ(worn("Arms/Kestrel Carbine/Gun/Body/Receiver"), "Kestrel Carbine Standard");
  // Skin 2 was stored for this gun, whereas the one above has no stored choice and wears its
  // standard look.
  EXPECT_EQ(worn("Arms/Bulldog Rifle/Gun/Body/Stock"), "Bulldog Rifle Arctic Night");
  EXPECT_EQ(worn("Arms/Hornet SMG/Gun/Body/Receiver"), "Hornet SMG Standard")
      << "not owned, not dressed";
}

}  // namespace
}  // namespace playertest
