/*
 * Turns a time into a local position and rotation. ApplyKeys samples each keyed channel through
 * SampleKeys, which finds the two keys around the time and blends each axis between them, with
 * slopes taken from the neighbouring keys when smooth. No state is kept between calls, so times
 * may be sampled in any order.
 */
#include "engine/timeline/key_channels.h"

#include <algorithm>

#include "platform/transform.h"

namespace engine {

namespace {

// Value per second at key i: the slope between its neighbours.
double Slope(const std::vector<VectorKey>& keys, std::size_t i, int axis) {
  // At an end key the key stands in for its missing neighbour. Two keys with different times are
  // needed, or the divisor is zero; SampleKeys has returned before this for a single key.
  const std::size_t before = i == 0 ? 0 : i - 1;
  const std::size_t after = std::min(i + 1, keys.size() - 1);
  return (static_cast<double>(keys[after].value[axis]) - keys[before].value[axis]) /
         (keys[after].time - keys[before].time);
}

double Hermite(double p0, double m0, double p1, double m1, double span, double s) {
  // The slopes are per second, so span scales them to the segment. Halfway, the factors are 0.5
  // for each value and 0.125 and -0.125 for span times each slope.
  const double s2 = s * s;
  const double s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * span * m0 + (-2 * s3 + 3 * s2) * p1 +
         (s3 - s2) * span * m1;
}

}  // namespace

Vector3 SampleKeys(const std::vector<VectorKey>& keys, Interpolation interpolation, double t) {
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t; the returns above ensure that it exists and has a key before
  // it. With keys at 0, 1 and 3, t = 1 gives i = 1 and s = 0.
  const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](double time, const VectorKey& key) { return time < key.time; });
  const std::size_t i = static_cast<std::size_t>(next - keys.begin()) - 1;
  const VectorKey& a = keys[i];
  const VectorKey& b = keys[i + 1];
  const double span = b.time - a.time;
  const double s = (t - a.time) / span;
  Vector3 out;
  for (int axis = 0; axis < 3; ++axis) {
    const double value = interpolation == Interpolation::Linear
                             ? a.value[axis] + (static_cast<double>(b.value[axis]) - a.value[axis]) * s
                             : Hermite(a.value[axis], Slope(keys, i, axis), b.value[axis],
                                       Slope(keys, i + 1, axis), span, s);
    out[axis] = static_cast<float>(value);
  }
  return out;
}

void ApplyKeys(const KeyChannels& keys, Transform& transform, double t) {
  if (!keys.position.empty()) transform.setLocalPosition(SampleKeys(keys.position, keys.interpolation, t));
  if (!keys.rotation.empty()) transform.setLocalEulerAngles(SampleKeys(keys.rotation, keys.interpolation, t));
}

}  // namespace engine
