// The defeat after a refused continue, on its timeline: the continue closes
// at once, the transition at 1 s, the outside view of the body at 2 s, the
// ragdoll and the dropped gun at 4 s, the collapsed text at 6 s and the lost
// panel at 11 s.
#include <vector>

#include "hud_probe.h"
#include "platform/animation.h"
#include "platform/rendering.h"
#include "platform/transform.h"
#include "player_world.h"

namespace playertest {
namespace {

// Builds a player with an outside camera, a character, three limbs and a gun, opens the continue
// offer, then calls LevelFailedd and steps time. HudProbe reports the panels, while the scene
// objects are read straight from the controller. The first test samples shortly before and after
// the steps of the timeline; the second checks where the limbs and the gun end up. Times count
// from the LevelFailedd call, so each Seconds adds to the ones before it.
class DefeatSequenceTest : public PlayerWorld {
 protected:
  DefeatSequenceTest() {
    Floor();
    Player({}, [this](FpsControllerVarnok& c) {
      c.Camera = &Inactive("OutsideCamera", c.transform());
      GameObject& character = Inactive("Character", c.transform());
      character.AddComponent<Animator>();
      c.ChildObj = &character;
      // At 0.35 m spacing the 0.3 m wide boxes leave 0.05 m between them, so the limbs do not
      // start inside one another.
      for (float x : {-0.35f, 0.0f, 0.35f}) c.Ragdoll_objs.emplace_back(&RagdollPart(character, x));
      GameObject& gun = GameObject::Create("Gun_Obj");
      gun.transform().SetParent(&character.transform(), false);
      gun.transform().setLocalPosition({0.3f, 1.2f, 0.4f});
      gun.transform().setLocalScale({0.08f, 0.12f, 0.6f});
      gun.AddComponent<MeshRenderer>();
      c.Gun_Obj = &gun;
    });
    Seconds(0.5);
    hud.ui.RetrivePanel->Toggle();  // the continue offer is open when refused
    Seconds(0.6);
  }

  // Passing false keeps the local transform, so the child sits at its parent's origin. It starts
  // inactive because the sequence is what has to switch it on.
  GameObject& Inactive(const char* name, Transform& parent) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent, false);
    object.SetActive(false);
    return object;
  }
  // A limb: a collider off and a kinematic body, as during the fight.
  GameObject& RagdollPart(GameObject& character, float x) {
    GameObject& part = GameObject::Create("Part");
    part.transform().SetParent(&character.transform(), false);
    part.transform().setLocalPosition({x, 0.2f, 0.0f});
    BoxCollider& box = part.AddComponent<BoxCollider>();
    box.setSize({0.3f, 0.5f, 0.3f});
    box.setEnabled(false);
    part.AddComponent<Rigidbody>().setIsKinematic(true);
    return part;
  }
  std::vector<bool> RagdollKinematic() {
    std::vector<bool> kinematic;
    for (const auto& part : player().Ragdoll_objs)
      kinematic.push_back(part->GetComponent<Rigidbody>()->isKinematic());
    return kinematic;
  }

  HudProbe hud;
};

TEST_F(DefeatSequenceTest, TheSequenceRunsElevenSecondsToTheLostPanel) {
  ASSERT_TRUE(hud.continueShown());
  player().LevelFailedd();
  // No time has passed yet, so these first effects happen inside the call itself.
  EXPECT_TRUE(body().isKinematic());
  EXPECT_FALSE(hud.continueShown()) << "closed at the first step";

  Seconds(0.9);
  EXPECT_FALSE(hud.transitionShown());
  Seconds(0.2);
  EXPECT_TRUE(hud.transitionShown());
  EXPECT_TRUE(hud.hudShown());

  // 1.1 + 0.85 = 1.95 s, just before the change of view; the next 0.1 reaches 2.05 s.
  Seconds(0.85);
  EXPECT_FALSE(player().Camera->activeSelf());
  Seconds(0.1);
  EXPECT_FALSE(hud.hudShown());
  EXPECT_FALSE(hud.lowHealth());
  EXPECT_TRUE(player().Camera->activeSelf());
  EXPECT_FALSE(arms().gameObject().activeSelf());
  EXPECT_TRUE(player().ChildObj->activeSelf());
  EXPECT_EQ(RagdollKinematic(), (std::vector<bool>{true, true, true}));

  // This reaches 3.95 s and the next step 4.05 s; the limbs stop being kinematic in between.
  Seconds(1.9);
  EXPECT_EQ(RagdollKinematic(), (std::vector<bool>{true, true, true}));
  Seconds(0.1);
  EXPECT_EQ(RagdollKinematic(), (std::vector<bool>{false, false, false}))
      << "4 s after the refusal";
  EXPECT_FALSE(player().ChildObj->GetComponent<Animator>()->enabled());
  EXPECT_FALSE(hud.collapsedShown());

  Seconds(2.0);
  EXPECT_TRUE(hud.collapsedShown());
  EXPECT_FALSE(hud.lostShown());
  Seconds(4.9);
  EXPECT_FALSE(hud.lostShown());
  Seconds(0.1);
  EXPECT_TRUE(hud.lostShown());
  EXPECT_FALSE(hud.continueShown());
}

TEST_F(DefeatSequenceTest, TheBodyCollapsesAndTheGunDropsWithoutBeingThrown) {
  player().LevelFailedd();
  Seconds(4.05);
  GameObject& gun = *player().Gun_Obj;
  EXPECT_EQ(gun.transform().parent(), nullptr) << "detached, keeping its place";
  // A local height of 1.2 m on a root 1 m up gives 2.2. A fall of 0.05 s is only about 0.01 m,
  // well within the tolerance.
  EXPECT_NEAR(gun.transform().position().y, 2.2f, 0.05f);
  // The setup gave the gun only a renderer, so both components were added when it dropped.
  ASSERT_NE(gun.GetComponent<BoxCollider>(), nullptr);
  ASSERT_NE(gun.GetComponent<Rigidbody>(), nullptr);
  for (const auto& part : player().Ragdoll_objs)
    EXPECT_TRUE(part->GetComponent<Collider>()->enabled());

  Seconds(2.0);
  const Vector3 axis = player().transform().position();
  for (const auto& part : player().Ragdoll_objs) {
    const Vector3 now = part->transform().position();
    // The box is 0.5 m high, so its centre rests at half that, 0.25 m, on a floor at 0.
    EXPECT_NEAR(now.y, 0.25f, 0.01f) << part->name() << " lies on the floor";
    // Pushed out of the standing capsule, a limb would end beyond its 0.5 m.
    EXPECT_LT((Vector3{now.x - axis.x, 0.0f, now.z - axis.z}).magnitude(), 0.4f) << part->name();
  }
  EXPECT_LT(gun.transform().position().y, 0.2f);
  EXPECT_LT(gun.transform().position().x, 1.0f);
}

}  // namespace
}  // namespace playertest
