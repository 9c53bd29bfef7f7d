/*
 * Turns clock readings into named phase lengths, each Mark measuring from the one before.
 */
#include "engine/runtime/startup_phases.h"

#include <cmath>

namespace engine {

namespace {
double Millis(std::chrono::steady_clock::duration d) {
  // Tenths of a millisecond: finer is noise.
  return std::round(std::chrono::duration<double, std::milli>(d).count() * 10.0) / 10.0;
}
}  // namespace

void StartupPhases::Mark(std::string phase) {
  const auto now = std::chrono::steady_clock::now();
  phases_.emplace_back(std::move(phase), Millis(now - last_));
  last_ = now;
}

nlohmann::ordered_json StartupPhases::Report() const {
  nlohmann::ordered_json report = nlohmann::ordered_json::object();
  // A phase name marked twice keeps its first place and its last time.
  for (const auto& [phase, ms] : phases_) report[phase] = ms;
  // Runs to the last Mark, not to this call.
  report["total"] = Millis(last_ - start_);
  return report;
}

}  // namespace engine
