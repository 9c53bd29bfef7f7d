#pragma once
// A current world with the touch-controls layer installed (headless: no
// window), run at a fixed 60 frames per second on a 1920×1080 screen, where a
// canvas unit is a pixel. Input-script lines can be queued for a frame: they
// run at its Input stage before the layer latches, as the runtime runs them.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/script_actions.h"
#include "engine/core/world.h"
#include "engine/input/control_state.h"
#include "engine/input/input_system.h"
#include "engine/input/joystick.h"
#include "engine/input/key_button.h"
#include "engine/input/look_zone.h"
#include "engine/ui/pointer.h"
#include "engine/window/screen.h"
#include "platform/game_object.h"
#include "platform/ui.h"
#include "support/log_capture.h"

namespace inputtest {

class InputWorldTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  InputWorldTest() {
    engine::World::MakeCurrent(&world);
    engine::SetScreen({1920, 1080, 1.0f});
    world.SetStage(engine::Stage::InputScript, [this] { RunScriptLines(); });
    engine::InstallInput(world, {}, false);
  }
  ~InputWorldTest() override {
    world.Shutdown();
    engine::UninstallInput();
    engine::SetScreen({});
    engine::World::MakeCurrent(nullptr);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(kFrame);
  }
  // Runs frames until `done` or `limit` frames; returns the frames run.
  template <class Done>
  int FramesUntil(Done done, int limit = 600) {
    int frames = 0;
    while (!done() && frames < limit) {
      world.RunFrame(kFrame);
      ++frames;
    }
    return frames;
  }
  // The frame about to run is number frame() + 1.
  long long frame() const { return world.clock().frame(); }

  // `line` is a whole input-script line without "at"; it runs in `frame`.
  void ScriptAt(long long at_frame, nlohmann::json line) {
    lines_.emplace(at_frame, std::move(line));
  }

  static bool Pointer(int pointer, engine::PointerPhase phase, Vector2 position,
                      Vector2 delta = {}) {
    return engine::DispatchPointer({pointer, phase, position, delta});
  }

  testing_support::LogCapture log_;
  engine::World world;
  std::vector<std::string>& warnings = log_.warnings();

 private:
  void RunScriptLines() {
    auto [first, last] = lines_.equal_range(world.clock().frame());
    for (auto it = first; it != last; ++it) {
      for (const auto& [key, value] : it->second.items()) {
        if (const engine::InputAction* action = engine::FindInputAction(key))
          (*action)(it->second, static_cast<int>(it->first));
      }
    }
  }
  std::multimap<long long, nlohmann::json> lines_;
};

// A screen-space canvas over the whole screen holding the gameplay controls:
//   Stick  (0,0)-(600,600): a fixed Joystick, its Base (200 wide) centred at
//          (300,300) with a Knob inside;
//   Look   the right half (960..1920 wide): a LookZone;
//   Fire   (1670,100)-(1820,250), over the look zone: a KeyButton for F.
class HudTest : public InputWorldTest {
 protected:
  HudTest() {
    canvas_object.AddComponent<Canvas>();
    stick_rect = &Rect(stick, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 600});
    Rect(base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    Rect(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    joystick.base = Handle<UiRect>(base.GetComponent<UiRect>());
    joystick.knob = Handle<UiRect>(knob.GetComponent<UiRect>());
    Rect(look, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Rect(fire, {1, 0}, {1, 0}, {1, 0}, {-100, 100}, {150, 150});
  }

  GameObject& Child(const char* name, GameObject& parent) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    return object;
  }
  static UiRect& Rect(GameObject& object, Vector2 anchor_min, Vector2 anchor_max, Vector2 pivot,
                      Vector2 position, Vector2 size) {
    UiRect& rect = object.AddComponent<UiRect>();
    rect.anchorMin = anchor_min;
    rect.anchorMax = anchor_max;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
  }
  static float Raw(const char* axis) { return TouchControls::GetAxisRaw(axis); }

  GameObject& canvas_object = GameObject::Create("Canvas");
  GameObject& stick = Child("Stick", canvas_object);
  GameObject& base = Child("Base", stick);
  GameObject& knob = Child("Knob", base);
  GameObject& look = Child("Look", canvas_object);
  GameObject& fire = Child("Fire", canvas_object);
  UiRect* stick_rect = nullptr;
  engine::Joystick& joystick = stick.AddComponent<engine::Joystick>();
  engine::LookZone& look_zone = look.AddComponent<engine::LookZone>();
  engine::KeyButton& fire_button = fire.AddComponent<engine::KeyButton>();
};

}  // namespace inputtest
