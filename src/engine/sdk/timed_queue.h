#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine {

// Work due at a time, run in time order and, for equal times, in the order it
// was scheduled. Work scheduled while running waits for the next RunDue even
// when already due, so a handler that keeps asking cannot stall a frame.
class TimedQueue {
 public:
  void Schedule(double due, std::function<void()> work);
  void RunDue(double now);

 private:
  std::map<std::pair<double, std::uint64_t>, std::function<void()>> work_;
  std::uint64_t next_sequence_ = 0;
};

}  // namespace engine
