// GunPos: entering a state snaps the weapon to the anchor of its pose; the
// weapon animator's states carry the poses.
#include <gtest/gtest.h>

#include "gun_world.h"
#include "support/context_world.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "player/GunPos.h"
#include "player/GunsPosition.h"

namespace guntest {
namespace {

// Models a weapon whose Body is moved and whose four anchors sit under Poses, both below Gun. Some
// tests call GunPos directly; the last lets the weapon controller enter its states and trigger the
// same snap.
class GunPoses : public testing_support::ContextWorld {
 protected:
  GunPoses() {
    context.WithAnimation();
    // Moved and turned so that world and local coordinates differ. Copying an anchor's world
    // position into the body's local one would miss.
    weapon.transform().setPosition({1.0f, 2.0f, 3.0f});
    weapon.transform().setRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Transform& gun = Child("Gun", weapon.transform());
    body = &Child("Body", gun);
    Child("Magazine", gun);
    Child("LeftHand", weapon.transform());
    Child("Knife", weapon.transform());
    Transform& poses = Child("Poses", gun);
    anchors.WeaponTransform = body;
    anchors.IdleTransform = &Anchor("Idle", poses, {0.0f, 0.0f, 0.0f}, 0.0f);
    anchors.WalkTRansform = &Anchor("Walk", poses, {0.0f, -0.01f, 0.0f}, 5.0f);
    anchors.RunTransform = &Anchor("Run", poses, {0.0f, 0.0f, -0.05f}, 15.0f);
    // The rolls 0, 5, 15 and -10 degrees are all distinct, so landing on the wrong anchor fails on
    // rotation as well as position.
    anchors.AimTransform = &Anchor("Aim", poses, {-0.05f, 0.02f, 0.03f}, -10.0f);
  }
  static Transform& Child(const std::string& name, Transform& parent) {
    Transform& child = GameObject::Create(name).transform();
    // False keeps the child's local values, so a new object ends up at its parent's origin with
    // the parent's rotation.
    child.SetParent(&parent, false);
    return child;
  }
  static Transform& Anchor(const std::string& name, Transform& parent, Vector3 position, float roll) {
    Transform& anchor = Child(name, parent);
    anchor.setLocalPosition(position);
    anchor.setLocalRotation(Quaternion::Euler(0.0f, 0.0f, roll));
    return anchor;
  }
  static void ExpectAt(const Transform& weapon, const Transform& anchor) {
    EXPECT_EQ(weapon.position(), anchor.position()) << "at " << anchor.gameObject().name();
    // A hundredth of a degree absorbs rounding, while the closest two anchors are 5 degrees apart.
    EXPECT_LT(Quaternion::Angle(weapon.rotation(), anchor.rotation()), 0.01f)
        << "turned as " << anchor.gameObject().name();
  }
  GameObject& weapon = GameObject::Create("Weapon");
  Animator& animator = weapon.AddComponent<Animator>();
  GunsPosition& anchors = weapon.AddComponent<GunsPosition>();
  Transform* body = nullptr;
};

TEST_F(GunPoses, EachPoseSnapsTheWeaponToItsAnchorInTheWorld) {
  struct Case {
    pos pose;
    Transform* anchor;
  };
  // Idle comes last because the body is built at that very pose; tested first, it would pass
  // without any move.
  for (const Case& c : {Case{pos::Aim, anchors.AimTransform.get()},
                        Case{pos::Run, anchors.RunTransform.get()},
                        Case{pos::Walk, anchors.WalkTRansform.get()},
                        Case{pos::idle, anchors.IdleTransform.get()}}) {
    // A new behaviour each time starts with no anchors known, so each pose has to find them
    // through the animator.
    GunPos behaviour;
    behaviour._pos = c.pose;
    behaviour.GunPos_(animator);
    EXPECT_EQ(behaviour._gunposition.get(), &anchors) << "looked up on the animator's object";
    ExpectAt(*body, *c.anchor);
  }
}

TEST_F(GunPoses, AnUnknownPoseAMissingAnchorOrNoAnchorsLeaveTheWeaponAlone) {
  // Away from each anchor, so any snap at all would change the position recorded next.
  body->setLocalPosition({0.1f, 0.2f, 0.3f});
  const Vector3 placed = body->position();
  GunPos behaviour;
  behaviour._pos = static_cast<pos>(7);
  behaviour.GunPos_(animator);
  anchors.RunTransform = nullptr;
  behaviour._pos = pos::Run;
  behaviour.GunPos_(animator);
  // Destroyed at once rather than at the end of the frame, so the next call already has to cope
  // without anchors.
  Object::DestroyNow(anchors);
  behaviour._pos = pos::Aim;
  behaviour.GunPos_(animator);
  // The handle must read as empty once its component is gone, even though earlier calls on this
  // behaviour could look it up.
  EXPECT_FALSE(behaviour._gunposition);
  EXPECT_EQ(body->position(), placed);
}

TEST_F(GunPoses, TheWeaponAnimatorPosesTheWeaponAsItsStatesAreEntered) {
  animator.setController(WeaponController());
  // Off the idle pose before the first frame, so matching the anchor afterwards proves that
  // entering the default state snapped it.
  body->setLocalPosition({0.3f, 0.3f, 0.3f});
  Frames(1);
  ExpectAt(*body, *anchors.IdleTransform);
  animator.Play("Aim Fire");
  Frames(1);
  ExpectAt(*body, *anchors.AimTransform);
  // No parameter is set: the fire state runs out by itself, and the return to idle must pose the
  // weapon again.
  Frames(30);
  ExpectAt(*body, *anchors.IdleTransform);
  animator.SetBool("Walk", true);
  // Time for the animator to leave idle and enter the walk state, since the pose changes on entry.
  Frames(20);
  ExpectAt(*body, *anchors.WalkTRansform);
  animator.SetBool("Run", true);
  Frames(20);
  ExpectAt(*body, *anchors.RunTransform);
}

}  // namespace
}  // namespace guntest
