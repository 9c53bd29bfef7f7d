#pragma once
// A headless run started in the main menu, with the ad network's class-wide
// lists cleared around each test, and the menu's widgets looked up by path.
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/control_state.h"
#include "game/ads/ads_test_support.h"
#include "menus/MainMenuController.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace menu_tests {

using testing_support::GameSession;

struct MenuStart {
  bool offline = false;
  std::function<void()> before_start = {};
};

inline std::function<void(engine::RunOptions&)> InMainMenu(bool offline) {
  return [offline](engine::RunOptions& o) {
    o.scene = "MainMenu";
    o.offline = offline;
  };
}

template <class Base>
class MenuFixture : public ads_tests::FreshNotifications<Base> {
 protected:
  void Start(MenuStart start = {}) {
    game_ = std::make_unique<GameSession>(
        [&](engine::RunOptions& o) {
          InMainMenu(start.offline)(o);
          if (game_options) game_options(o);
        },
        start.before_start);
    game_->RunFrames(2);
    ASSERT_TRUE(MainMenuController::instance);
  }
  // More options for the run, set before Start.
  std::function<void(engine::RunOptions&)> game_options;
  GameSession& game() { return *game_; }
  MainMenuController& Menu() { return *MainMenuController::instance; }

  GameObject* Object(std::string_view path) { return game_->world().FindPath(path); }
  template <class T>
  T* At(std::string_view path) {
    GameObject* o = Object(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  bool Shown(std::string_view path) {
    const PopupPanel* panel = At<PopupPanel>(path);
    return panel && panel->isShown();
  }
  std::string Label(std::string_view path) {
    const Text* t = At<Text>(path);
    return t ? t->text() : "<no text at " + std::string(path) + ">";
  }
  // Presses the device's back key for one frame.
  void PressBack() {
    engine::Controls().Press(VirtualKey::Back, back_key_);
    game_->RunFrames(1);
    engine::Controls().Release(VirtualKey::Back, back_key_);
    game_->RunFrames(1);
  }
  // Past any slide the last toggle started.
  void Settle() { game_->RunFor(0.6); }

 private:
  engine::ControlSource back_key_{engine::SourceKind::Device};
  std::unique_ptr<GameSession> game_;
};

using MenuTest = MenuFixture<::testing::Test>;
template <class Param>
using MenuTestWithParam = MenuFixture<::testing::TestWithParam<Param>>;

}  // namespace menu_tests
