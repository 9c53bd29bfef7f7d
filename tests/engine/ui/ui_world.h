/*
 * Gives each UI test a fresh current world, a known screen size and short ways to build canvases
 * and rects. A test builds its tree with the static helpers, steps the world by fixed frames where
 * time matters, and sends pointer events straight to the engine's dispatcher. The world, screen,
 * insets and pointers are global engine state, so the destructor puts them back for the next test.
 */
#pragma once
// A world with a screen of a chosen size and helpers that build widget trees
// and send pointers, for the UI tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/pointer.h"
#include "engine/window/screen.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"

namespace ui_test {

// The defaults give a 100 by 100 rect centred in its parent. With anchors at (0, 0) and (1, 1) the
// size is added to the parent's, so a size of 0 fills it.
struct RectValues {
  Vector2 anchor_min{0.5f, 0.5f};
  Vector2 anchor_max{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0.0f, 0.0f};
  Vector2 size{100.0f, 100.0f};
};

class UiWorld : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  UiWorld() {
    // GameObject::Create takes no world, so one must be current before a test builds anything.
    engine::World::MakeCurrent(&world_);
    SetScreenSize(1280, 720);
  }
  ~UiWorld() override {
    // The order matters: pointers are let go while the widgets they may hold still exist, and the
    // world shuts down while it is still the current one.
    engine::CancelAllPointers();
    world_.Shutdown();
    engine::World::MakeCurrent(nullptr);
    engine::SetScreen({});
    engine::SetUnsafeInsets({});
  }

  static void SetScreenSize(int width, int height) { engine::SetScreen({width, height, 1.0f}); }

  static GameObject& MakeCanvas(const std::string& name = "Canvas", int sorting_order = 0) {
    GameObject& object = GameObject::Create(name);
    object.AddComponent<Canvas>().sortingOrder = sorting_order;
    return object;
  }

  // Each new rect goes in after the siblings already there. Tests use this to place one widget in
  // front of another.
  static GameObject& MakeRect(GameObject& parent, const std::string& name, const RectValues& v = {}) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    UiRect& rect = object.AddComponent<UiRect>();
    rect.anchorMin = v.anchor_min;
    rect.anchorMax = v.anchor_max;
    rect.pivot = v.pivot;
    rect.anchoredPosition = v.position;
    rect.sizeDelta = v.size;
    return object;
  }

  static Rect ScreenRect(const GameObject& object) { return object.GetComponent<UiRect>()->screenRect(); }

  void Frames(int count) {
    // The world is told that 1/60 s has passed each time, so results do not depend on how fast the
    // test runs.
    for (int i = 0; i < count; ++i) world_.RunFrame(kFrame);
  }

  // The position is in screen pixels, not canvas units. Different pointer numbers act as separate
  // fingers.
  static bool Pointer(engine::PointerPhase phase, Vector2 position, int pointer = 0) {
    engine::PointerEvent event;
    event.pointer = pointer;
    event.phase = phase;
    event.position = position;
    return engine::DispatchPointer(event);
  }
  static bool Press(Vector2 p, int pointer = 0) { return Pointer(engine::PointerPhase::Down, p, pointer); }
  static bool Drag(Vector2 p, int pointer = 0) { return Pointer(engine::PointerPhase::Move, p, pointer); }
  static bool Release(Vector2 p, int pointer = 0) { return Pointer(engine::PointerPhase::Up, p, pointer); }

  engine::World world_;
};

// EXPECT rather than ASSERT, so one wrong rect reports all of its sides that differ.
inline void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace ui_test
