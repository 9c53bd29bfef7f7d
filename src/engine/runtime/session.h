#pragma once
// One run of the game: settings, content, outside services and the world,
// wired as a start of `salvo` wires them. The program drives a session frame
// by frame; tests drive one the same way.
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/world.h"
#include "engine/runtime/input_script.h"
#include "engine/runtime/options.h"

namespace engine {

class SimulatedAdNetwork;
class Presentation;
class PhysicsWorld;
class BotPlayer;

// The content folder of this build, used when --content is not given.
std::filesystem::path DefaultContentDir();

class Session {
 public:
  using TraceWriter = std::function<void(std::string_view line)>;

  // Reads and checks everything; throws a ContentError for faulty content,
  // settings or input script, a StartupError when a window is wanted and
  // cannot be opened. Trace lines go to `trace` when options.trace.
  Session(const RunOptions& options, TraceWriter trace);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Builds the first scene (after the services, for a start in another scene).
  void Start();
  // One frame; headless, it then waits for outside replies so they land on
  // the next frame whatever the wall clock did.
  void Frame(double unscaled_delta);
  bool ShouldEnd() const;

  World& world() { return world_; }
  SimulatedAdNetwork& ads() { return *ads_; }
  const RunOptions& options() const { return options_; }

 private:
  RunOptions options_;
  World world_;
  std::unique_ptr<PhysicsWorld> physics_;
  InputScript script_;
  std::unique_ptr<SimulatedAdNetwork> ads_;
  std::unique_ptr<Presentation> presentation_;
  std::unique_ptr<BotPlayer> bot_;
};

// Runs the game as the options say; returns the exit status (2 for faulty
// content, settings or input script, 1 when a window cannot be opened; the
// reason on stderr).
int RunGame(const RunOptions& options);

}  // namespace engine
