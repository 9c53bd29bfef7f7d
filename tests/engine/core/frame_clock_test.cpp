// Fixed steps of 0.02 s scaled time, the scaled delta and its cap, and
// what Time reports inside each kind of hook.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/time.h"

namespace coretest {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatEq;

// Counts fixed steps per frame and notes what Time said inside each hook.
class StepCounter : public Component {
 public:
  // One entry per frame hook: the number of fixed steps since the previous frame hook, so a frame
  // without steps adds a 0.
  std::vector<int> steps_per_frame;
  std::vector<float> fixed_deltas;
  std::vector<float> fixed_times;
  std::vector<float> frame_deltas;
  std::vector<float> late_deltas;
  // Both callbacks are empty by default and run after the values of that hook are noted, so a
  // change they make to Time cannot alter the entry just pushed.
  std::function<void()> in_fixed_step;
  std::function<void()> in_frame;

 protected:
  void OnFixedStep() override {
    ++pending_;
    fixed_deltas.push_back(Time::deltaTime());
    fixed_times.push_back(Time::time());
    if (in_fixed_step) in_fixed_step();
  }
  void OnFrame() override {
    // The world runs a frame's fixed steps before its frame hook, so the pending count belongs to
    // this frame and starts again from zero for the next.
    steps_per_frame.push_back(pending_);
    pending_ = 0;
    frame_deltas.push_back(Time::deltaTime());
    if (in_frame) in_frame();
  }
  void OnLateFrame() override { late_deltas.push_back(Time::deltaTime()); }

 private:
  int pending_ = 0;
};

// Holds a started StepCounter in a fresh world, built while the fixture is constructed and so
// before any test body runs.
class FrameClockTest : public WorldTest {
 protected:
  // Started before the frames a test measures.
  StepCounter& counter = []() -> StepCounter& {
    StepCounter& c = GameObject::Create("Clock").AddComponent<StepCounter>();
    // A frame of zero length gets the component started without moving any clock. It still counts
    // as a frame, so the first frame a test runs is number 2.
    engine::World::Current()->RunFrame(0.0);
    // Drops the entries of the starting frame. The fixed-step lists need no clearing, as zero time
    // holds no step.
    c.steps_per_frame.clear();
    c.frame_deltas.clear();
    c.late_deltas.clear();
    return c;
  }();

  // Counts steps through the frame entries, so a step is included once the frame hook after it has
  // run.
  int TotalSteps() const {
    int total = 0;
    for (int n : counter.steps_per_frame) total += n;
    return total;
  }
};

// The total is frames / fps * scale / 0.02: 120 frames at 60 fps and half scale make 1 s of scaled
// time, hence 50 steps. The fewest and most follow from the scaled frame length: 16.7 ms is
// shorter than a step and gives 0 or 1, while 33.3 ms gives 1 or 2.
struct RateCase {
  const char* name;
  double fps;
  float scale;
  int frames;
  int total_steps;
  int fewest_per_frame;
  int most_per_frame;
};

void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name; }

class FixedStepRateTest : public FrameClockTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FixedStepRateTest, RunsOneStepPerTwentyMillisecondsOfScaledTime) {
  const RateCase& c = GetParam();
  Time::setTimeScale(c.scale);
  Frames(c.frames, 1.0 / c.fps);
  EXPECT_EQ(TotalSteps(), c.total_steps);
  // Must stop the test on a mismatch: with no entries, the iterators dereferenced below would be
  // end().
  ASSERT_EQ(counter.steps_per_frame.size(), static_cast<std::size_t>(c.frames));
  EXPECT_EQ(*std::min_element(counter.steps_per_frame.begin(), counter.steps_per_frame.end()),
            c.fewest_per_frame);
  EXPECT_EQ(*std::max_element(counter.steps_per_frame.begin(), counter.steps_per_frame.end()),
            c.most_per_frame);
}

INSTANTIATE_TEST_SUITE_P(Rates, FixedStepRateTest,
                         ::testing::Values(RateCase{"Fps60", 60, 1.0f, 60, 50, 0, 1},
                                           RateCase{"Fps30", 30, 1.0f, 30, 50, 1, 2},
                                           RateCase{"Fps50OnePerFrame", 50, 1.0f, 50, 50, 1, 1},
                                           RateCase{"Fps60ScaleTwo", 60, 2.0f, 60, 100, 1, 2},
                                           RateCase{"Fps60ScaleHalf", 60, 0.5f, 120, 50, 0, 1},
                                           RateCase{"Fps60ScaleZero", 60, 0.0f, 60, 0, 0, 0}),
                         ByName());

// The cap of a third of a second applies after scaling. 0.25 s at scale 2 would be 0.5 s and is
// cut to 0.3333 s, which holds 16 whole steps; 1 s at scale 0.1 gives 0.1 s and passes uncut, with
// 5 steps.
struct CapCase {
  const char* name;
  double real_delta;
  float scale;
  float scaled_delta;
  int steps;
};

void PrintTo(const CapCase& c, std::ostream* out) {
  *out << c.real_delta << " s at scale " << c.scale;
}

class MaxDeltaTest : public FrameClockTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(MaxDeltaTest, ALongFrameAdvancesScaledTimeByAtMostTheCap) {
  const CapCase& c = GetParam();
  Time::setTimeScale(c.scale);
  world.RunFrame(c.real_delta);
  EXPECT_THAT(counter.frame_deltas, ElementsAre(FloatEq(c.scaled_delta)));
  // The scaled clock equals this one delta because the starting frame added nothing to it.
  EXPECT_FLOAT_EQ(Time::time(), c.scaled_delta);
  // The unscaled delta keeps the full length of the frame, cap or not.
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), static_cast<float>(c.real_delta));
  EXPECT_EQ(TotalSteps(), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Frames, MaxDeltaTest,
                         ::testing::Values(CapCase{"OneSecondFrame", 1.0, 1.0f, 0.33333334f, 16},
                                           CapCase{"QuarterSecondAtDoubleSpeed", 0.25, 2.0f, 0.33333334f, 16},
                                           CapCase{"UnderTheCap", 0.3, 1.0f, 0.3f, 15},
                                           CapCase{"OneSecondAtTenthSpeed", 1.0, 0.1f, 0.1f, 5}),
                         ByName());

TEST_F(FrameClockTest, FixedHooksSeeTheFixedStepAndTheFixedClock) {
  Frames(3, 0.05);  // steps at 0.02 .. 0.14 under frame clocks 0.05, 0.1, 0.15
  // 0.15 / 0.02 is 7.5, so seven whole steps fit and the remaining half step stays unspent.
  EXPECT_EQ(TotalSteps(), 7);
  EXPECT_THAT(counter.fixed_deltas, Each(FloatEq(0.02f)));
  ASSERT_EQ(counter.fixed_times.size(), 7u);
  // Inside a step the clock reads the end of that step, so the first one sees 0.02 and not 0.
  for (std::size_t i = 0; i < counter.fixed_times.size(); ++i)
    EXPECT_FLOAT_EQ(counter.fixed_times[i], 0.02f * static_cast<float>(i + 1));
  EXPECT_THAT(counter.frame_deltas, Each(FloatEq(0.05f)));
  EXPECT_FLOAT_EQ(Time::time(), 0.15f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(FrameClockTest, ATimeScaleChangeInAFrameHookTakesEffectFromTheNextFrame) {
  counter.in_frame = [] {
    // The starting frame was number 1, which makes frame 3 the second of the 0.1 s frames below.
    if (Time::frameCount() == 3) Time::setTimeScale(0.0f);
  };
  Frames(1, 0.1);
  const float time_before = Time::time();
  Frames(1, 0.1);
  // The late hook runs after the change in the same frame and still sees the old delta.
  EXPECT_FLOAT_EQ(counter.late_deltas.back(), 0.1f);
  const float time_at_change = Time::time();
  EXPECT_FLOAT_EQ(time_at_change - time_before, 0.1f);
  const int steps = TotalSteps();
  Frames(3, 0.1);
  // With the scale at zero the frame hooks go on with a delta of 0, but no fixed step comes due.
  EXPECT_EQ(TotalSteps(), steps);
  EXPECT_FLOAT_EQ(counter.frame_deltas.back(), 0.0f);
  EXPECT_FLOAT_EQ(Time::time(), time_at_change);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

TEST_F(FrameClockTest, ATimeScaleChangeInAFixedStepLeavesTheRestOfThatFrameAlone) {
  counter.in_fixed_step = [] { Time::setTimeScale(0.0f); };
  Frames(1, 0.1);
  // The first step already sets the scale to zero, yet all five steps of the 0.1 s frame run; the
  // next frame has none.
  EXPECT_THAT(counter.steps_per_frame, ElementsAre(5));
  EXPECT_FLOAT_EQ(counter.frame_deltas.back(), 0.1f);
  Frames(1, 0.1);
  EXPECT_THAT(counter.steps_per_frame, ElementsAre(5, 0));
}

TEST_F(FrameClockTest, RealTimeAndTheFrameCountIgnoreTheScale) {
  Time::setTimeScale(0.25f);
  // Taken as a base because the starting frame has already been counted.
  const long long first = Time::frameCount();
  Frames(10, 0.1);
  EXPECT_EQ(Time::frameCount(), first + 10);
  // Ten frames of 0.1 s add up to 1 s on both real clocks and, at scale 0.25, to 0.25 s on the
  // scaled one.
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
  EXPECT_FLOAT_EQ(Time::time(), 0.25f);
}

}  // namespace
}  // namespace coretest
