#pragma once
// A headless context world at 60 frames per second with physics and the touch-controls
// layer, a camera the look axes turn (and the stick walks, when free to), and
// builders for enemies, walls and the HUD widgets the bot presses and reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/bot_player.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "support/context_world.h"

namespace bottest {

class BotWorld : public testing_support::ContextWorld {
 protected:
  // A full look axis turns the camera this far in a frame.
  static constexpr float kTurnPerFrame = 5.0f;
  static constexpr Vector3 kEye{0.0f, 1.6f, 0.0f};

  BotWorld();
  // The bot goes before the world it plays in.
  void TearDown() override {
    bot.reset();
    ContextWorld::TearDown();
  }

  // Paths under the test's canvas; the config points the bot at them.
  static BotConfig TestConfig();
  void StartBot(BotConfig config = TestConfig(), bool take_continue = true);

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

  GameObject& Object(const std::string& name, Vector3 position, GameObject* parent = nullptr);
  // A box collider tagged `tag` (a body by default), centred at `position`.
  GameObject& Enemy(const std::string& tag, Vector3 position, GameObject* parent = nullptr,
                    Vector3 size = {0.6f, 1.8f, 0.6f});
  GameObject& Wall(Vector3 position, Vector3 size, GameObject* parent = nullptr);
  // The object at `path` on a screen canvas named by its first part, made
  // (filling its parent) as needed.
  GameObject& UiPath(const std::string& path);

  // Degrees between where the camera looks and `point`.
  float AimError(Vector3 point) const;
  Vector3 EyePosition() const;
  static float Axis(const char* axis) { return TouchControls::GetAxisRaw(axis); }
  static bool Held(VirtualKey key) { return TouchControls::GetKey(key); }

  // How fast a full stick walks the camera; 0 while a wall holds it.
  float walk_speed = 0.0f;
  std::unique_ptr<BotPlayer> bot;

 private:
  void FollowControls();
  GameObject* eye_ = nullptr;
  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
};

}  // namespace bottest
