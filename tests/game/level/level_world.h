#pragma once
// A context world for the level-flow components at a fixed frame rate: widgets
// built in code, a fresh in-memory progress store, the real animator
// controllers, every sound started kept with its frame, every log line kept,
// and the level counters as a fresh gameplay scene leaves them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_data.h"
#include "platform/audio.h"
#include "platform/event_list.h"
#include "platform/game_object.h"
#include "platform/reflect.h"
#include "platform/ui.h"
#include "support/context_world.h"

class UiManager;

namespace level_tests {

constexpr int kFps = 60;

struct PlayedSound {
  std::string clip;
  long long frame;
};

struct StoreWrite {
  std::string key;
  double value;
};

// Adds a call of the bindable operation `op` of `target` (a component, or an
// object's own operations), as content binds one.
void Bind(EventList& list, Object& target, std::string_view op, std::shared_ptr<void> argument = {});
template <class A>
void Bind(EventList& list, Object& target, std::string_view op, const A& argument) {
  using Stored = typename engine::Parameter<A>::Stored;
  Bind(list, target, op, std::shared_ptr<void>(std::make_shared<Stored>(argument)));
}

class LevelWorld : public testing_support::ContextWorld {
 protected:
  LevelWorld();
  ~LevelWorld() override;

  void Frames(int count, double fps = kFps) { ContextWorld::Frames(count, 1.0 / fps); }
  long long Frame() const { return world.clock().frame(); }

  GameObject& Object(const std::string& name, bool active = true);
  Text& NewText(const std::string& name);
  Image& NewImage(const std::string& name);
  // A popup panel shown (active) or hidden (inactive) at rest.
  PopupPanel& NewPopup(const std::string& name, bool shown);
  AudioSource& AddAudioSource(GameObject& object);
  // The HUD object with its audio source, registered as the instance.
  UiManager& NewHud();
  // A short generated clip of that name.
  AudioClip* Clip(const std::string& name);

  bool Logged(const std::string& line) const { return log.Logged(line); }
  std::vector<std::string> SoundsFrom(long long frame) const;
  std::vector<double> WritesOf(const std::string& key) const;

  std::shared_ptr<std::vector<PlayedSound>> played = std::make_shared<std::vector<PlayedSound>>();
  std::shared_ptr<std::vector<StoreWrite>> writes = std::make_shared<std::vector<StoreWrite>>();

 private:
  std::vector<std::unique_ptr<engine::ClipData>> clip_data_;
  std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace level_tests
