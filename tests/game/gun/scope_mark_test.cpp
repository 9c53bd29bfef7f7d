// The HUD's crosshair and AIM mark follow the real gun's scope: on with the
// press that opens it, off with the press that closes it and with a weapon
// switch, which hides the scope by itself.
#include <gtest/gtest.h>

#include "gun_world.h"
#include "level/ScopeView.h"

namespace guntest {
namespace {

class ScopeMark : public GunWorld {
 protected:
  ScopeMark() {
    UiManager::instance->ForZoomImg = &overlay;
    view.zoomOverlay = &overlay;
    view.crosshair = &crosshair;
    view.aimFace = &face;
    view.aimMark = &mark;
    Gun();
    Frames(1);
  }
  void Press() {
    Tap(VirtualKey::A);
    Frames(1);
  }
  bool Marked() const { return view.scoped() && mark.activeSelf() && !crosshair.activeSelf(); }
  bool Unmarked() const { return !view.scoped() && !mark.activeSelf() && crosshair.activeSelf(); }

  GameObject& overlay = GameObject::Create("ScopeOverlay");
  GameObject& crosshair = GameObject::Create("Crosshair");
  GameObject& mark = GameObject::Create("On");
  Image& face = GameObject::Create("Aim").AddComponent<Image>();
  ScopeView& view = GameObject::Create("Hud").AddComponent<ScopeView>();
};

TEST_F(ScopeMark, FollowsThePressesAndTheSwitchThatHidesTheScope) {
  EXPECT_TRUE(Unmarked());
  Press();
  EXPECT_TRUE(Marked()) << "in the frame the scope opened";
  Press();
  EXPECT_TRUE(Unmarked());
  Press();
  ASSERT_TRUE(Marked());
  gun().gameObject().SetActive(false);
  gun().gameObject().SetActive(true);
  Frames(1);
  EXPECT_TRUE(Unmarked()) << "a switch back hides the scope and the mark with it";
}

}  // namespace
}  // namespace guntest
