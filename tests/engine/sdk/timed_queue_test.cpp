#include "engine/sdk/timed_queue.h"

#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TimedQueue, RunsDueWorkInTimeThenSchedulingOrderAndDefersWhatItSchedules) {
  TimedQueue queue;
  std::string order;
  queue.Schedule(2.0, [&] { order += "c"; });
  queue.Schedule(1.0, [&] { order += "a"; });
  queue.Schedule(1.0, [&] {
    order += "b";
    queue.Schedule(1.0, [&] { order += "d"; });  // already due, yet next run
  });
  queue.RunDue(1.5);
  EXPECT_EQ(order, "ab");
  queue.RunDue(1.5);
  EXPECT_EQ(order, "abd");
  queue.RunDue(2.0);
  EXPECT_EQ(order, "abdc");
}

}  // namespace
}  // namespace engine
