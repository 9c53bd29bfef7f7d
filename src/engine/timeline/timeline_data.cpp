/*
 * Answers lookups on a loaded timeline: a clip's weight at a time, a track by name, and the
 * asset's own name, duration and tracks.
 */
#include "engine/timeline/timeline_data.h"

#include <algorithm>

namespace engine {

float TimelineClip::Weight(double t) const {
  if (!IsCurrent(t)) return 0.0f;
  double weight = 1.0;
  // The lower ramp wins. For a clip from 2 to 6 with ease_in 1 and ease_out 2, time 2.5 gives 0.5,
  // time 3.5 gives 1 and time 5 gives 0.5.
  if (ease_in > 0.0) weight = std::min(weight, (t - start) / ease_in);
  if (ease_out > 0.0) weight = std::min(weight, (end() - t) / ease_out);
  return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

const TrackData* TimelineData::FindTrack(std::string_view track) const {
  auto it = std::find_if(tracks.begin(), tracks.end(), [track](const TrackData& t) { return t.name == track; });
  return it == tracks.end() ? nullptr : &*it;
}

}  // namespace engine

const std::string& TimelineAsset::name() const { return data_->name; }

double TimelineAsset::duration() const { return data_->duration; }

std::vector<std::string> TimelineAsset::trackNames() const {
  std::vector<std::string> names;
  for (const engine::TrackData& track : data_->tracks) names.push_back(track.name);
  return names;
}
