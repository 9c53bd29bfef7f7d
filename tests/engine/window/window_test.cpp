// Opens a real window: on the display where there is one, else through SDL's
// offscreen driver, asked for by name.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/window/screen.h"
#include "engine/window/window.h"
#include "engine/window/window_events.h"

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 means do not overwrite, so a driver the caller has already chosen is kept.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Clears the sizes left by an earlier test, so what the tests read was set by this window.
    engine::SetScreen({});
    std::string why;
    window_ = engine::Window::Open(engine::WindowOptions{"test", 640, 360, false, false}, &why);
    if (!window_) GTEST_SKIP() << why;
    engine::AddWindowEventListener([this](const SDL_Event& event) { seen_.push_back(event.type); });
  }
  void TearDown() override {
    // The listener holds this fixture's pointer, so it must go before the fixture does. TearDown
    // also runs after a skip in SetUp, when the window is null and the reset does nothing.
    engine::ClearWindowEventListeners();
    window_.reset();
  }

  // Polls right after queuing, so the window and the listeners have handled the event by the time
  // this returns.
  void Push(SDL_Event event) {
    SDL_PushEvent(&event);
    window_->PollEvents();
  }
  static SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
  }

  std::unique_ptr<engine::Window> window_;
  std::vector<Uint32> seen_;
};

// Not on the fixture, whose SetUp would choose the offscreen driver and open a window first.
TEST(Window, WithoutADisplayRefusesToOpenUnseenUnlessAskedTo) {
  if (SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "there is a display";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Copied into a string because the pointer from the environment may not survive the unsetenv
  // below.
  const std::string driver = asked ? asked : "";
  unsetenv("SDL_VIDEODRIVER");
  std::string why;
  EXPECT_EQ(engine::Window::Open({}, &why), nullptr);
  EXPECT_EQ(why, "no display for a window (set DISPLAY, or run under xvfb-run)");
  // Puts the caller's driver back for the tests that follow.
  if (!driver.empty()) setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
}

TEST_F(WindowTest, OpensAtItsSizeAndTellsTheScreen) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_->handle(), &w, &h);
  EXPECT_EQ(engine::Screen().width, w);
  EXPECT_EQ(engine::Screen().height, h);
  EXPECT_GE(w, 640) << "at least one pixel a point";
  // The scale is pixels per point: a 640 point window with 1280 pixels gives 2.
  EXPECT_FLOAT_EQ(engine::Screen().dpi_scale, static_cast<float>(w) / 640.0f);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "kept awake while the game runs";
}

TEST_F(WindowTest, QuittingAsksTheRunToEndAndReachesTheListeners) {
  EXPECT_FALSE(window_->closeRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // The quit only raises a flag; the window stays open until its owner lets it go.
  EXPECT_TRUE(window_->closeRequested());
  EXPECT_NE(std::find(seen_.begin(), seen_.end(), SDL_QUIT), seen_.end());
}

TEST_F(WindowTest, F11TogglesFullScreenAndOtherKeysPassThrough) {
  Push(Key(SDLK_F11));
  EXPECT_TRUE(window_->fullscreen());
  Push(Key(SDLK_a));
  EXPECT_TRUE(window_->fullscreen());
  Push(Key(SDLK_F11));
  EXPECT_FALSE(window_->fullscreen());
  // The three are F11, a and F11 again, so the window acts on F11 without keeping it from the
  // listeners.
  EXPECT_EQ(std::count(seen_.begin(), seen_.end(), SDL_KEYDOWN), 3) << "the listeners hear every key";
}

TEST_F(WindowTest, AResizeUpdatesTheScreen) {
  SDL_SetWindowSize(window_->handle(), 800, 450);
  // The display server answers in its own time.
  for (int i = 0; i < 100 && engine::Screen().width != 800 * static_cast<int>(engine::Screen().dpi_scale); ++i) {
    // Waits at most 100 times 10 ms, about a second, and stops as soon as the new width arrives.
    // If it never does, the checks below fail.
    SDL_Delay(10);
    window_->PollEvents();
  }
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_->handle(), &w, &h);
  EXPECT_EQ(engine::Screen().width, w);
  EXPECT_EQ(engine::Screen().height, h);
  EXPECT_EQ(w, 800 * static_cast<int>(engine::Screen().dpi_scale));
}

}  // namespace
