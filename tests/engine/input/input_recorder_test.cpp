// What the desktop's devices deliver, recorded, and the recording played back
// as input-script lines: the game reads the same keys and axes frame by frame.
#include "engine/input/input_recorder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/input/desktop_input.h"
#include "engine/input/pointer_capture.h"
#include "input_test_support.h"
#include "platform/input.h"
#include "platform/time.h"
#include "support/sdl_events.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using namespace testing_support;

// One frame's readings, as the game's frame hooks see them.
struct Reading {
  // GetKey and GetKeyDown are kept apart so that a replay which holds the right keys but presses
  // them in the wrong frame still differs.
  bool f_held, f_down, n_held, n_down, back_down;
  float mouse_x, mouse_y, vertical;
  // The defaulted comparison tests the floats exactly, so a replayed axis has to match to the last
  // bit, not just closely.
  bool operator==(const Reading&) const = default;
};

class Readings : public Component {
 public:
  // Keyed by frame number, so the recorded frames 1 to 24 and the replayed frames 41 to 64 sit
  // side by side in one map.
  std::map<long long, Reading> seen;

 protected:
  void OnFrame() override {
    seen[Time::frameCount()] = {TouchControls::GetKey(VirtualKey::F),   TouchControls::GetKeyDown(VirtualKey::F),
                                TouchControls::GetKey(VirtualKey::N),   TouchControls::GetKeyDown(VirtualKey::N),
                                TouchControls::GetKeyDown(VirtualKey::Back), TouchControls::GetAxisRaw("Mouse X"),
                                TouchControls::GetAxisRaw("Mouse Y"),   TouchControls::GetAxisRaw("Vertical")};
  }
};

// SDL gives touch positions as fractions of the window with y running down, while callers pass
// pixels with y running up. The fire button's centre (1745, 175) becomes about (0.909, 0.838).
SDL_Event Finger(Uint32 type, float x_pixels, float y_pixels) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 5;
  e.tfinger.x = x_pixels / 1920.0f;
  e.tfinger.y = 1.0f - y_pixels / 1080.0f;
  return e;
}

// Unlike Finger, this takes whole pixels counted from the top: y 180 here is y 900 from the bottom
// of the 1080-pixel screen. At x 800 that falls in the gap between the stick and the look zone.
SDL_Event ClickAt(bool down, int x, int y_from_top) {
  SDL_Event e = MouseButton(SDL_BUTTON_LEFT, down);
  e.button.x = x;
  e.button.y = y_from_top;
  return e;
}

// A person at the desk, by frame: walks, presses the on-screen fire button
// with a finger, clicks into the game view to capture the mouse, looks with
// it, turns the wheel while holding the key it also presses and once more
// alone, fires with the mouse, looks with a pad's stick, lets go with Escape.
std::multimap<long long, SDL_Event> Person() {
  // Events of one frame are delivered in the order written here, because a multimap keeps the
  // insertion order of equal keys. Frame 5 relies on it: the press has to come before its release.
  return {
      {2, Key(SDL_SCANCODE_W, true)},
      {2, Finger(SDL_FINGERDOWN, 1745, 175)},
      {4, Finger(SDL_FINGERUP, 1745, 175)},
      {5, ClickAt(true, 800, 180)},
      {5, ClickAt(false, 800, 180)},
      {6, MouseMotion(7, 0)},
      {6, MouseMotion(3, -2)},
      {7, Key(SDL_SCANCODE_Q, true)},
      {8, Event(SDL_MOUSEWHEEL)},
      {10, Key(SDL_SCANCODE_Q, false)},
      {12, Event(SDL_MOUSEWHEEL)},
      {13, MouseButton(SDL_BUTTON_LEFT, true)},
      {15, MouseButton(SDL_BUTTON_LEFT, false)},
      {16, PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.6f)},
      {18, PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f)},
      {19, Key(SDL_SCANCODE_ESCAPE, true)},
      {20, Key(SDL_SCANCODE_ESCAPE, false)},
      {22, Key(SDL_SCANCODE_W, false)},
  };
}

class InputRecorderTest : public inputtest::HudTest {
 protected:
  // The last event falls in frame 22, which leaves two recorded frames with everything let go.
  static constexpr long long kFrames = 24;
  // The replay runs this many frames after the recorded ones, once all is let go.
  static constexpr long long kReplayFrom = 40;

  // The base fixture has already made the world current, so objects can be created here.
  InputRecorderTest() { GameObject::Create("Level").AddComponent<engine::PointerCapture>(); }

  // Plays the person through a DesktopInput while a recorder is active, one world frame at a time,
  // then reads the file back as one JSON value a line. The inner block ends the recorder's life
  // before the file is opened for reading.
  std::vector<json> Record() {
    const auto file = dir.path() / "run.jsonl";
    {
      engine::InputRecorder recorder(file, {{"seed", 1}});
      EXPECT_TRUE(recorder.opened());
      engine::SetActiveRecorder(&recorder);
      // The bindings come from the game's own content file, so the expected keys, such as F for
      // the left mouse button and N for the wheel, depend on what that file says.
      auto desktop = std::make_unique<engine::DesktopInput>(
          engine::LoadBindings(SALVO_SOURCE_DIR "/content/input.json", "input.json"), [](bool) {});
      const auto person = Person();
      for (long long frame = 1; frame <= kFrames; ++frame) {
        // The clock moves on only inside Frames, so one frame is added to stamp the lines with the
        // time of the frame about to run. Events, Update and the frame itself then follow in that
        // order, so the frame sees its own input.
        recorder.BeginFrame(world.clock().unscaledTime() + kFrame, kFrame);
        const auto [from, to] = person.equal_range(frame);
        for (auto it = from; it != to; ++it) desktop->Handle(it->second);
        desktop->Update();
        Frames(1);
      }
      // The desktop goes while the recorder is still active, and the active pointer is cleared
      // before the recorder leaves its scope and would leave it dangling.
      desktop.reset();
      engine::SetActiveRecorder(nullptr);
    }
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) lines.push_back(json::parse(text));
    return lines;
  }

  TempDir dir;
  Readings& readings = GameObject::Create("Readings").AddComponent<Readings>();
};

TEST_F(InputRecorderTest, TheRecordingReplaysToTheSameReadingsFrameByFrame) {
  const std::vector<json> lines = Record();
  ASSERT_FALSE(lines.empty());
  // The test passes just the seed; the recorder adds the screen itself.
  EXPECT_EQ(lines.front()["recording"], (json{{"seed", 1}, {"screen", {1920, 1080, 1.0}}}));
  std::set<std::string> kinds;
  int steps = 0;
  for (const json& line : lines) {
    if (line.contains("step")) ++steps;
    // A line may count for more than one kind, since a pulse line names its key as well.
    if (line.contains("pulse")) kinds.insert("pulse");
    if (line.contains("motion")) kinds.insert("motion");
    if (line.contains("pointer")) kinds.insert("pointer");
    if (line.contains("key")) kinds.insert("key");
    if (line.contains("value")) kinds.insert("value");
  }
  EXPECT_EQ(steps, kFrames) << "one step a frame";
  EXPECT_EQ(kinds, (std::set<std::string>{"pulse", "motion", "pointer", "key", "value"}));

  const std::map<long long, Reading> recorded = readings.seen;
  Frames(static_cast<int>(kReplayFrom - kFrames));
  for (const json& line : lines) {
    if (line.contains("step") || line.contains("recording")) continue;
    // Times are in seconds: 0.1 is frame 6, replayed as frame 46. Rounding matters because a
    // product such as 5.9999 would be cut to the frame before.
    const long long frame = std::llround(line["at"].get<double>() * 60.0);
    ScriptAt(frame + kReplayFrom, line);
  }
  Frames(static_cast<int>(kFrames));
  for (long long frame = 1; frame <= kFrames; ++frame) {
    const Reading& want = recorded.at(frame);
    const Reading& got = readings.seen.at(frame + kReplayFrom);
    EXPECT_TRUE(got == want) << "frame " << frame << ": F " << got.f_held << got.f_down << " / " << want.f_held
                             << want.f_down << ", N " << got.n_held << got.n_down << " / " << want.n_held
                             << want.n_down << ", Mouse X " << got.mouse_x << " / " << want.mouse_x;
  }
  // The person's input reached the game.
  EXPECT_TRUE(recorded.at(2).f_down) << "the finger on the fire button";
  // The moves of 7 and 3 in frame 6 add up to 10 counts, which read as 0.1.
  EXPECT_NEAR(recorded.at(6).mouse_x, 0.1f, 1e-6f) << "the captured mouse's two moves";
  // Q goes down in frame 7 and up in frame 10, with a wheel step in frame 8; the key must outlive
  // that step.
  EXPECT_TRUE(recorded.at(9).n_held) << "the wheel left the held key held";
  EXPECT_TRUE(recorded.at(12).n_down && !recorded.at(13).n_held) << "a wheel step alone";
  EXPECT_TRUE(recorded.at(13).f_down) << "the captured mouse's button";
  EXPECT_GT(recorded.at(16).mouse_x, 0.0f) << "the pad's stick";
  EXPECT_TRUE(recorded.at(19).back_down);
}

// The parent folders do not exist, so the file can't be created. The constructor has to survive
// that and report it through opened().
TEST(InputRecorder, AFileThatCannotBeMadeIsNotOpened) {
  TempDir dir;
  const engine::InputRecorder recorder(dir.path() / "no" / "such" / "folder.jsonl", json::object());
  EXPECT_FALSE(recorder.opened());
}

}  // namespace
