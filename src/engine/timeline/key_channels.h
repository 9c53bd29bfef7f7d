#pragma once
// Sampling position and rotation keys over time.
#include <vector>

#include "engine/timeline/timeline_data.h"

class Transform;

namespace engine {

// The keys' value at `t`: the first key's before it, the last key's after it;
// between two keys a straight line, or (smooth) a cubic Hermite segment whose
// tangents are Catmull-Rom slopes (neighbour to neighbour; one-sided at the
// end keys). Keys are in increasing time; at least one.
Vector3 SampleKeys(const std::vector<VectorKey>& keys, Interpolation interpolation, double t);

// Sets the local position and rotation (Euler degrees, per axis) that the
// channels key; a channel without keys is left alone.
void ApplyKeys(const KeyChannels& keys, Transform& transform, double t);

}  // namespace engine
