#pragma once
// Wall time of the start-up's phases, for --startup-times: each mark ends the
// phase since the one before. Cheap enough to take on every run.
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class StartupPhases {
 public:
  StartupPhases() : start_(std::chrono::steady_clock::now()), last_(start_) {}

  void Mark(std::string phase);
  // {"phase": milliseconds, ..., "total": milliseconds since construction}, in order
  nlohmann::ordered_json Report() const;

 private:
  std::chrono::steady_clock::time_point start_, last_;
  std::vector<std::pair<std::string, double>> phases_;
};

}  // namespace engine
