#pragma once
// Input scripts (--input FILE): JSON lines {"at": seconds, "<action>": ...}
// applied at the first frame whose unscaled time has reached `at`. A line
// naming an action no facility registered (engine/core/script_actions.h), or
// without a number "at", refuses the whole file when it is read.
#include <filesystem>
#include <functional>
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

}  // namespace engine
