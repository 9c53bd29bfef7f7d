/*
 * Holds the table of quality levels and the current choice, one index shared by the whole program.
 * ParticleBudget reads that index at each call, so a new level takes effect at the next emission.
 */
#include "engine/render/quality.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace engine {

namespace {
int& Index() {
  static int index = 1;
  return index;
}
}  // namespace

const std::vector<QualityLevel>& QualityLevels() {
  static const std::vector<QualityLevel> levels = {
      {"Low", 0.75f, 0, 0.4f},
      {"Medium", 1.0f, 0, 0.7f},
      {"High", 1.0f, 4, 1.0f},
  };
  return levels;
}

int QualityLevelIndex() { return Index(); }

void SetQualityLevel(int index) {
  const int last = static_cast<int>(QualityLevels().size()) - 1;
  if (index < 0 || index > last) {
    Log::Warning("No quality level " + std::to_string(index) + "; using " +
                 std::to_string(std::clamp(index, 0, last)));
  }
  Index() = std::clamp(index, 0, last);
}

const QualityLevel& CurrentQuality() { return QualityLevels()[static_cast<std::size_t>(Index())]; }

int ParticleBudget(int max_particles) {
  if (max_particles <= 0) return 0;
  // With a share of 0.4, a maximum of 100 gives 40; a maximum of 1 would round to 0 and is raised
  // to 1, so small systems still show something.
  return std::max(1, static_cast<int>(std::lround(max_particles * CurrentQuality().particle_budget)));
}

}  // namespace engine
