// A person at the window, recorded (--record) and replayed headless: the
// window's own event path is fed SDL events frame by frame, at uneven frame
// lengths, and the recording, played back with its seed and start time, gives
// the same trace line for line.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/input/gyro_look.h"
#include "engine/runtime/presentation.h"
#include "engine/ui/layout.h"
#include "engine/runtime/session.h"
#include "engine/window/screen.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "program/salvo_process.h"
#include "support/sdl_events.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::Key;
using testing_support::MouseButton;
using testing_support::MouseMotion;
using testing_support::PadAxis;

constexpr long long kFrames = 420;
constexpr std::int64_t kNow = 1798200000000;  // 2026-12-25T12:00:00Z

// Uneven, as a busy machine's frames are: 12.5 to 21.5 ms.
double FrameLength(long long frame) { return 0.0125 + 0.009 * static_cast<double>((frame * 7919) % 13) / 13.0; }

void Push(SDL_Event event) { SDL_PushEvent(&event); }

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The mouse near the middle of the window.
constexpr int kMouseX = 640, kMouseY = 300;

// A finger on the centre of an object's rectangle, as SDL reports touches
// (0 to 1 across, from the top).
void TouchCentreOf(const std::string& path, Uint32 type) {
  const GameObject* object = engine::World::Current()->FindPath(path);
  ASSERT_NE(object, nullptr) << path;
  const auto rect = engine::ScreenRectOf(*object);
  ASSERT_TRUE(rect && rect->width > 0) << path << " is not on the screen";
  const engine::ScreenInfo& screen = engine::Screen();
  Push(Finger(type, 7, rect->center().x / static_cast<float>(screen.width),
              1.0f - rect->center().y / static_cast<float>(screen.height)));
}

// What a person does in the fight, by frame: move the keyboard's focus on the
// cutscene and skip it with a finger, walk with the keys while the briefing
// reads, drag a finger and the mouse (over the briefing, which takes neither),
// look with a pad's stick, fire with its trigger, switch weapons, press the
// back key. (The look zone covers the fight, so the mouse
// is not captured there: its look motion and wheel steps are the desktop
// recorder test's.)
std::multimap<long long, std::function<void()>> Person() {
  std::multimap<long long, std::function<void()>> at;
  auto key = [&at](long long from, long long to, SDL_Scancode code) {
    at.emplace(from, [code] { Push(Key(code, true)); });
    at.emplace(to, [code] { Push(Key(code, false)); });
  };
  key(140, 142, SDL_SCANCODE_DOWN);
  at.emplace(150, [] { TouchCentreOf("CutsceneCanvas/SkipButton", SDL_FINGERDOWN); });
  at.emplace(153, [] { TouchCentreOf("CutsceneCanvas/SkipButton", SDL_FINGERUP); });
  key(215, 260, SDL_SCANCODE_W);
  key(230, 240, SDL_SCANCODE_D);
  for (long long f = 262; f < 280; ++f) {
    const float x = 0.7f + 0.004f * static_cast<float>(f - 262) * static_cast<float>(f - 262) / 18.0f;
    const Uint32 type = f == 262 ? SDL_FINGERDOWN : f == 279 ? SDL_FINGERUP : SDL_FINGERMOTION;
    at.emplace(f, [type, x] { Push(Finger(type, 3, x, 0.45f)); });
  }
  at.emplace(285, [] { Push(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.6f)); });
  at.emplace(300, [] { Push(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f)); });
  at.emplace(305, [] { Push(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f)); });
  at.emplace(330, [] { Push(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f)); });
  at.emplace(335, [] { Push(MouseButton(SDL_BUTTON_LEFT, true, kMouseX, kMouseY)); });
  at.emplace(340, [] { Push(MouseMotion(12, -5, kMouseX + 12, kMouseY - 5)); });
  at.emplace(340, [] { Push(MouseMotion(3, 0, kMouseX + 3, kMouseY + 0)); });
  at.emplace(344, [] { Push(MouseMotion(-20, 9, kMouseX - 20, kMouseY + 9)); });
  at.emplace(350, [] { Push(MouseButton(SDL_BUTTON_LEFT, false, kMouseX, kMouseY)); });
  key(360, 370, SDL_SCANCODE_Q);
  key(390, 392, SDL_SCANCODE_ESCAPE);
  return at;
}

struct Traced {
  std::vector<json> trace;
  json end;  // where the run left the player and the HUD
};

json Numbers(std::initializer_list<float> values) { return json(std::vector<float>(values)); }

// The player's body and the panels its input opened and closed: what a
// replay must also end on, beside its trace.
json EndState() {
  json state;
  if (const GameObject* player = GameObject::FindWithTag("Player")) {
    const Vector3 p = player->transform().position();
    const Quaternion r = player->transform().rotation();
    state["player"] = {Numbers({p.x, p.y, p.z}), Numbers({r.x, r.y, r.z, r.w})};
  }
  for (const char* path : {"Canvas/Briefing", "Canvas/GamePlay", "Canvas/Pause"}) {
    const GameObject* object = engine::World::Current()->FindPath(path);
    state[path] = object && object->activeInHierarchy();
  }
  if (const GameObject* ammo = engine::World::Current()->FindPath("Canvas/GamePlay/Ammo/Count"))
    if (const Text* text = ammo->GetComponent<Text>()) state["ammo"] = text->text();
  return state;
}

std::unique_ptr<engine::Session> Open(engine::RunOptions options, Traced& run) {
  return std::make_unique<engine::Session>(options, [&run](std::string_view line) {
    run.trace.push_back(json::parse(line));
  });
}

// The first gun owned, gyro aiming on.
void OwnFirstGun(const std::filesystem::path& data) {
  for (const char* key : {"Guns0", "Opt.Gyro"}) {
    const auto set = program_tests::RunSalvo({"prefs", "--data-dir", data.string(), "set", key, "int", "1"});
    ASSERT_EQ(set.status, 0) << set.err;
  }
}

// A held device turning slowly to the left and tilting back, now and then.
class SwayingGyro final : public engine::GyroSource {
 public:
  explicit SwayingGyro(const engine::World& world) : world_(world) {}
  std::optional<Vector3> Rate() override {
    const long long frame = world_.clock().frame();
    if (frame % 50 > 20) return std::nullopt;
    return Vector3{0.05f, 0.3f, 0.0f};
  }

 private:
  const engine::World& world_;
};

std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  for (std::string text; std::getline(in, text);) lines.push_back(json::parse(text));
  return lines;
}

// Start-up lines that tell of the machine rather than the game: the window's
// renderer and the audio device a windowed run opens.
std::vector<json> GameLines(const std::vector<json>& trace) {
  std::vector<json> kept;
  for (const json& line : trace) {
    if (line["frame"] == 0 && line["ev"] == "log") continue;
    kept.push_back(line);
  }
  return kept;
}

TEST(RecordReplay, AWindowedRunsRecordingReplaysHeadlessToTheSameTrace) {
  testing_support::TempDir dir;
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto recording = dir.path() / "run.jsonl";
  OwnFirstGun(dir.path() / "recorded");
  OwnFirstGun(dir.path() / "replayed");

  Traced recorded;
  {
    engine::RunOptions options;
    options.trace = true;
    options.scene = "GamePlay";
    options.seed = 7;
    options.now_millis = kNow;
    options.data_dir = dir.path() / "recorded";
    options.record = recording;
    std::unique_ptr<engine::Session> session;
    try {
      session = Open(options, recorded);
    } catch (const engine::StartupError& e) {
      GTEST_SKIP() << "no window here: " << e.what();
    }
    engine::Gyro().SetSource(std::make_unique<SwayingGyro>(session->world()));
    session->Start();
    const auto person = Person();
    for (long long frame = 0; frame < kFrames && !session->ShouldEnd(); ++frame) {
      const auto [from, to] = person.equal_range(frame);
      for (auto it = from; it != to; ++it) it->second();
      session->Frame(FrameLength(frame));
    }
    recorded.end = EndState();
  }

  const std::vector<json> lines = ReadLines(recording);
  ASSERT_FALSE(lines.empty());
  const json& how = lines.front()["recording"];
  EXPECT_EQ(how["seed"], 7);
  EXPECT_EQ(how["now"], "2026-12-25T12:00:00Z");
  std::set<std::string> kinds;
  for (const json& line : lines) {
    for (const char* kind : {"step", "key", "axis", "pointer", "focus"})
      if (line.contains(kind)) kinds.insert(kind);
    if (line.value("from", "") == "gyro") kinds.insert("gyro");
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"step", "key", "axis", "pointer", "focus", "gyro"}));

  Traced replayed;
  {
    engine::RunOptions options;
    options.headless = true;
    options.trace = true;
    options.scene = "GamePlay";
    options.seed = how["seed"].get<std::uint64_t>();
    options.now_millis = kNow;
    options.data_dir = dir.path() / "replayed";
    options.input = recording;
    auto session = Open(options, replayed);
    session->Start();
    while (!session->ShouldEnd()) session->Frame(session->NextRecordedStep().value_or(1.0 / 60));
    EXPECT_EQ(session->world().clock().frame(), kFrames) << "it ends where the recording did";
    replayed.end = EndState();
  }

  const std::vector<json> want = GameLines(recorded.trace), got = GameLines(replayed.trace);
  ASSERT_FALSE(want.empty());
  for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i)
    ASSERT_EQ(got[i], want[i]) << "line " << i << " of the replay's trace";
  EXPECT_EQ(got.size(), want.size());
  ASSERT_TRUE(recorded.end.contains("player"));
  EXPECT_GT(std::hypot(recorded.end["player"][0][0].get<float>(), recorded.end["player"][0][2].get<float>() + 28.0f),
            2.0f)
      << "walked from the start, at (0, -28)";
  EXPECT_NE(recorded.end["player"][1][1], 0.0f) << "turned";
  EXPECT_EQ(replayed.end, recorded.end);
}

}  // namespace
