#pragma once
// Graphics quality levels: how many pixels the scene is drawn with, its
// multisampling, and the share of each particle system's maximum it may use.
#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
  std::string name;
  float render_scale;  // of the drawable size
  int msaa_samples;    // 0: none
  float particle_budget;
};

// At least three, from cheapest to finest.
const std::vector<QualityLevel>& QualityLevels();
// Starts at 1, the stored default.
int QualityLevelIndex();
// An index outside the levels is reported and clamped to the nearest one.
void SetQualityLevel(int index);
const QualityLevel& CurrentQuality();
// The particles a system of `max_particles` may keep alive at this level.
int ParticleBudget(int max_particles);

}  // namespace engine
