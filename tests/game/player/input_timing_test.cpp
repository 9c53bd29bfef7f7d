// Input is sampled once per frame before the fixed steps: a key that goes
// down moves the player in the fixed step of that very frame, and "went down
// this frame" still holds for the frame hooks that follow.
#include "engine/input/bindings.h"
#include "engine/window/window_events.h"
#include "platform/input.h"
#include "player_world.h"
#include "support/frame_probe.h"
#include "support/sdl_events.h"

namespace playertest {
namespace {

using testing_support::Key;

class InputTiming : public PlayerWorld {
 protected:
  InputTiming() {
    // The desktop's own path: window events, the bindings table, the layer.
    context.WithInput(engine::LoadBindings(SALVO_SOURCE_DIR "/content/input.json", "input.json"), true);
    Floor();
    Player();
    Seconds(0.5);  // standing still on the floor
  }

  // One frame long enough to hold a fixed step, with the window's events
  // arriving before it as the pump delivers them.
  void FrameAfter(const SDL_Event& event) {
    engine::DispatchWindowEvent(event);
    world.RunFrame(1.0 / 30);
  }
};

TEST_F(InputTiming, AKeyMovesThePlayerInTheFixedStepOfTheFrameItWentDown) {
  ASSERT_LT(horizontalVelocity().magnitude(), 1e-4f);
  FrameAfter(Key(SDL_SCANCODE_W, true));
  EXPECT_GT(horizontalVelocity().magnitude(), 1e-3f);
}

TEST_F(InputTiming, AKeyPressIsDownForTheFrameHooksOfItsFrameOnly) {
  std::vector<bool> down;
  testing_support::FrameProbe::Create(testing_support::FrameProbe::Hook::Frame,
                                      [&] { down.push_back(TouchControls::GetKeyDown(VirtualKey::N)); });
  FrameAfter(Key(SDL_SCANCODE_Q, true));
  FrameAfter(Key(SDL_SCANCODE_Q, false));
  EXPECT_EQ(down, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace playertest
