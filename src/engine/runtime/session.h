#pragma once
// One run of the game: settings, content, outside services and the world,
// wired as a start of `salvo` wires them. The program drives a session frame
// by frame; tests drive one the same way.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/world.h"
#include "engine/runtime/context.h"
#include "engine/runtime/input_script.h"
#include "engine/runtime/options.h"
#include "engine/runtime/startup_phases.h"
#include "platform/input_device.h"

namespace engine {

class InputRecorder;
class SimulatedAdNetwork;
class SimulatedInAppStore;

// The content folder used when --content is not given: an installed
// program's (PREFIX/share/salvo/content beside PREFIX/bin/salvo), else this
// build's checkout.
std::filesystem::path DefaultContentDir();

// The program's own input device (a player made of code), made once the
// content is checked; it may read its settings from the content folder and
// throw a ContentError.
using InputDeviceMaker = std::function<std::unique_ptr<InputDevice>(const std::filesystem::path& content_dir)>;

class Session {
 public:
  using TraceWriter = std::function<void(std::string_view line)>;

  // Reads and checks everything; throws a ContentError for faulty content,
  // settings or input script, a StartupError when a window is wanted and
  // cannot be opened, and then leaves nothing installed. Trace lines go to
  // `trace` when options.trace.
  Session(const RunOptions& options, TraceWriter trace, const InputDeviceMaker& make_device = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Builds the first scene (after the services, for a start in another scene).
  void Start();
  // One frame; headless, it then waits for outside replies so they land on
  // the next frame whatever the wall clock did.
  void Frame(double unscaled_delta);
  // A recording's replay ends where the recording did.
  bool ShouldEnd() const;
  // The length of the next frame of a recording's replay, in order; nothing
  // once they are used up or when the input is no recording.
  std::optional<double> NextRecordedStep();

  World& world() { return world_; }
  SimulatedAdNetwork& ads() { return *ads_; }
  SimulatedInAppStore& inAppStore() { return *store_; }
  const RunOptions& options() const { return options_; }

 private:
  StartupPhases phases_;  // from before anything is made
  RunOptions options_;
  // Declared before the context, which reaches them until it is gone.
  InputScript script_;
  std::unique_ptr<InputRecorder> recorder_;  // --record
  std::unique_ptr<SimulatedAdNetwork> ads_;
  std::unique_ptr<SimulatedInAppStore> store_;
  std::unique_ptr<InputDevice> device_;
  Context context_;
  World& world_ = context_.world();
};

// Runs the game as the options say, `make_device` playing when given; returns the exit status (2 for faulty
// content, settings or input script, 1 when a window cannot be opened; the
// reason on stderr).
int RunGame(const RunOptions& options, const InputDeviceMaker& make_device = {});

}  // namespace engine
