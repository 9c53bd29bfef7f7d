#pragma once
// Input scripts (--input FILE): JSON lines {"at": seconds, "<action>": ...}
// applied at the first frame whose unscaled time has reached `at`. Facilities
// register the actions they understand; a line naming an unknown action, or
// without a number "at", refuses the whole file when it is read.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// `value` is what the line holds under the action's key.
using InputAction = std::function<void(const nlohmann::json& value, int line)>;
void RegisterInputAction(const std::string& key, InputAction action);

class InputScript {
 public:
  InputScript() = default;
  // Throws a ContentError naming the file and the line.
  static InputScript Load(const std::filesystem::path& file);

  // Runs every line due by `now`, in time order (file order for equal times).
  void RunDue(double now);
  bool finished() const { return next_ == lines_.size(); }

 private:
  struct Line {
    double at;
    std::string action;
    nlohmann::json value;
    int number;
  };
  std::vector<Line> lines_;
  std::size_t next_ = 0;
};

// Reports a line that names nothing that exists, as a trace line, and logs it.
void ReportSkippedLine(int line, const std::string& why);

}  // namespace engine
