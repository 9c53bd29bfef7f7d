#pragma once
// Input scripts (--input FILE): JSON lines {"at": seconds, "<action>": ...}
// applied at the first frame whose unscaled time has reached `at`. A line
// naming an action no facility registered (engine/core/script_actions.h), or
// without a number "at", refuses the whole file when it is read.
//
// A recording (--record) adds two kinds of its own: its first line,
// {"at": 0, "recording": {...}}, says how the run was made (seed, start time,
// frame rate, screen), and one {"at": t, "step": seconds} per frame gives that
// frame's length, which a replay takes in place of the fixed delta.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/script_actions.h"

namespace engine {

class InputScript {
 public:
  InputScript() = default;
  // Throws a ContentError naming the file and the line.
  static InputScript Load(const std::filesystem::path& file);

  // Runs every line due by `now`, in time order (file order for equal times).
  void RunDue(double now);
  bool finished() const { return next_ == lines_.size(); }
  bool Uses(std::string_view action) const;

  // The next frame's length, in file order; nothing once the steps are used
  // up, or in a script without them.
  std::optional<double> NextStep();
  // A script with steps has played them all: the recorded run ended here.
  bool stepsDone() const { return !steps_.empty() && next_step_ == steps_.size(); }
  // The "recording" line's object, or null.
  const nlohmann::json* recording() const { return recording_.is_object() ? &recording_ : nullptr; }

 private:
  struct Line {
    double at;
    std::string action;
    nlohmann::json value;
    int number;
  };
  std::vector<Line> lines_;
  std::size_t next_ = 0;
  std::vector<double> steps_;
  std::size_t next_step_ = 0;
  nlohmann::json recording_;
};

}  // namespace engine
