#pragma once
// The gun screen as the content builds it, opened headless on a store that
// holds the given keys, with steps to look at it and to tap it.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "app/DataManager.h"
#include "engine/runtime/application_state.h"
#include "menus/GunSelectionController.h"
#include "platform/store.h"
#include "support/game_session.h"
#include "support/temp_dir.h"

namespace menus_tests {

using StoredKeys = std::initializer_list<std::pair<const char*, int>>;

class GunScreen {
 public:
  // `input`: an input script the run plays (taps, keys) as a player would.
  explicit GunScreen(StoredKeys keys = {}, const std::filesystem::path& data_dir = {},
                     const std::filesystem::path& input = {})
      : game_(
            [&](engine::RunOptions& o) {
              o.scene = "GunSelection";
              if (!data_dir.empty()) o.data_dir = data_dir;
              o.input = input;
            },
            [keys = std::vector<std::pair<const char*, int>>(keys)] {
              for (const auto& [key, value] : keys) Prefs::SetInt(key, value);
            }) {
    game_.RunFrames(1);
    screen_ = FindScreen();
  }
  ~GunScreen() { engine::AppState().offline = false; }

  GunSelectionController& screen() const { return *screen_; }
  DataManager& store() const { return *DataManager::instance; }
  testing_support::GameSession& game() { return game_; }

  // Long enough for every popup slide and bar run to end.
  void Settle() { game_.RunFor(0.6); }
  void Offline(bool offline) { engine::AppState().offline = offline; }

  static bool Shown(const Handle<GameObject>& object) { return object && object->activeSelf(); }
  static bool PanelOpen(const Handle<GameObject>& panel) {
    const PopupPanel* popup = panel ? panel->GetComponent<PopupPanel>() : nullptr;
    return popup && popup->isShown();
  }
  static std::string TextOf(const Handle<Text>& label) { return label ? label->text() : "<none>"; }
  // The active children of the gun models' parent, by index.
  std::vector<int> ShownModels() const {
    std::vector<int> shown;
    const Transform& guns = screen_->Guns->transform();
    for (int i = 0; i < guns.childCount(); ++i)
      if (guns.GetChild(i)->gameObject().activeSelf()) shown.push_back(i);
    return shown;
  }
  // Runs a button's click list as a tap would.
  void Tap(std::string_view path) {
    GameObject* object = game_.world().FindPath(path);
    ASSERT_NE(object, nullptr) << path;
    Button* button = object->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
  }

 private:
  GunSelectionController* FindScreen() {
    for (GameObject* root : game_.world().roots())
      if (auto* found = root->GetComponentInChildren<GunSelectionController>(true)) return found;
    ADD_FAILURE() << "the scene has no gun screen";
    return nullptr;
  }

  testing_support::GameSession game_;
  GunSelectionController* screen_ = nullptr;
};

}  // namespace menus_tests
