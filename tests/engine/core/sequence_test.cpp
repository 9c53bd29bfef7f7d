// Timed sequences: when waits end, how nesting and errors behave, and what
// ends a sequence for good.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/sequence.h"
#include "platform/time.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Marks "what@frame" as a sequence reaches each step.
using Marks = std::vector<std::string>;
// Adds the frame count at the moment of the call, which is 0 until the first frame has run.
// "done@1" thus means the step was reached in frame 1.
void Mark(Marks* marks, const std::string& what) {
  marks->push_back(what + "@" + std::to_string(Time::frameCount()));
}

// Shared by a sequence and its test, so that sequences still waiting when
// the world is torn down after the test have somewhere to report.
struct Probe {
  // Raised once per pass of a counting sequence, the one at its start included.
  int count = 0;
  bool ended = false;
};
using ProbePtr = std::shared_ptr<Probe>;

// Marks its probe ended when the sequence's frame goes, however it ends.
struct EndFlag {
  ProbePtr probe;
  // Runs when the sequence ends normally, by an exception or by being stopped, because each of
  // these destroys the locals of its frame. The flag shares ownership of the probe, so the write
  // is valid even after the test body has returned.
  ~EndFlag() { probe->ended = true; }
};

Sequence WaitThenMark(Marks* marks, engine::WaitAwaiter wait) {
  co_await wait;
  Mark(marks, "done");
}

// Counts before it waits: 1 as soon as it is started, then one more per frame, so n frames give n
// + 1. It has no end of its own and runs until something stops it.
Sequence CountFrames(ProbePtr probe) {
  EndFlag flag{probe};
  while (true) {
    ++probe->count;
    co_await NextFrame();
  }
}

Sequence TwoWaits(Marks* marks, float seconds) {
  co_await Wait(seconds);
  Mark(marks, "first");
  co_await Wait(seconds);
  Mark(marks, "second");
}

// At 60 frames a second the 0.05 s wait ends in frame 3 and NextFrame in frame 4, so "child ends"
// is marked at 4 when started at frame 0.
Sequence Child(Marks* marks, ProbePtr probe) {
  EndFlag flag{probe};
  Mark(marks, "child begins");
  co_await Wait(0.05f);
  co_await NextFrame();
  Mark(marks, "child ends");
}

// Awaiting the child starts it at once and holds the parent until the child has ended. The parent
// then goes on in that same frame.
Sequence Parent(Marks* marks, ProbePtr child) {
  Mark(marks, "parent begins");
  co_await Child(marks, child);
  Mark(marks, "parent resumes");
}

Sequence Instant(Marks* marks) {
  Mark(marks, "instant");
  // Has no wait, so this statement is what makes the function a coroutine.
  co_return;
}

Sequence ParentOfInstant(Marks* marks) {
  co_await Instant(marks);
  Mark(marks, "after");
}

Sequence FailAfterWait(Marks* marks) {
  co_await NextFrame();
  Mark(marks, "about to fail");
  throw std::runtime_error("jammed");
}

Sequence FailAtOnce() {
  throw std::runtime_error("at once");
  // Never reached, but needed: its presence makes the function a coroutine, so the exception is
  // raised inside the sequence and not as a plain throw out of the call.
  co_return;
}

// The child's exception surfaces at the co_await, so the mark after it is not reached.
Sequence ParentOfFailure(Marks* marks) {
  co_await FailAfterWait(marks);
  Mark(marks, "never");
}

Sequence CatchingParent(Marks* marks) {
  try {
    co_await FailAfterWait(marks);
  } catch (const std::exception& e) {
    Mark(marks, std::string("caught ") + e.what());
  }
  // Stands after the handler because C++ allows no co_await inside a catch block. It also shows
  // that the sequence can still wait after an error it has caught.
  co_await NextFrame();
  Mark(marks, "went on");
}

Sequence DeactivateSelf(Marks* marks, GameObject* object, ProbePtr probe) {
  EndFlag flag{probe};
  Mark(marks, "a");
  // Ends the object's sequences, this one included, while it is running. It cannot be cut off in
  // mid-step, so "b" is still marked and the end comes at the next co_await.
  object->SetActive(false);
  Mark(marks, "b");
  co_await NextFrame();
  Mark(marks, "c");
}

Sequence DestroySelf(Marks* marks, GameObject* object, ProbePtr probe) {
  EndFlag flag{probe};
  co_await NextFrame();
  Mark(marks, "a");
  // The object is gone from here on. The steps that follow touch only the marks and the probe,
  // neither of which belongs to it.
  Object::DestroyNow(*object);
  Mark(marks, "b");
  co_await Wait(0.1f);
  Mark(marks, "c");
}

// Takes the handle by pointer because it does not exist until StartSequence has returned. The
// first wait gives the caller time to store it before it is read.
Sequence StopSelf(Marks* marks, Component* owner, SequenceHandle* self) {
  co_await NextFrame();
  owner->StopSequence(*self);
  Mark(marks, "still running");
  co_await NextFrame();
  Mark(marks, "never");
}

class SequenceTest : public WorldTest {
 protected:
  GameObject& object = GameObject::Create("A");
  // Initialized from the object declared above it, so the two must keep this order.
  Recorder& owner = object.AddComponent<Recorder>();
  Marks marks;
  SequenceHandle started;
};

// One row per clock and time scale. At 60 frames a second, scaled time moves scale / 60 s per
// frame, so a wait of 1 s takes 60 / scale frames, while real time takes 60 whatever the scale.
struct WaitCase {
  const char* name;
  bool real_time;
  float scale;
  int ends_at_frame;  // 0: not within 600 frames
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }

class WaitTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, OneSecondEndsWhenItsClockHasReachedIt) {
  const WaitCase& c = GetParam();
  // Set before the sequence starts, so the wait runs under one scale from its first frame.
  Time::setTimeScale(c.scale);
  owner.StartSequence(WaitThenMark(&marks, c.real_time ? WaitRealtime(1.0f) : Wait(1.0f)));
  // Stops at the first mark. The limit of 600 frames is five times the slowest case that ends,
  // 120, and bounds the one at scale 0 that does not.
  for (int i = 0; i < 600 && marks.empty(); ++i) world.RunFrame(kFrame);
  if (c.ends_at_frame == 0) {
    EXPECT_THAT(marks, IsEmpty());
  } else {
    EXPECT_THAT(marks, ElementsAre("done@" + std::to_string(c.ends_at_frame)));
  }
}

INSTANTIATE_TEST_SUITE_P(Clocks, WaitTest,
                         ::testing::Values(WaitCase{"ScaledAtOne", false, 1.0f, 60},
                                           WaitCase{"ScaledAtHalf", false, 0.5f, 120},
                                           WaitCase{"ScaledAtTwo", false, 2.0f, 30},
                                           WaitCase{"ScaledAtZeroNeverEnds", false, 0.0f, 0},
                                           WaitCase{"RealAtZero", true, 0.0f, 60},
                                           WaitCase{"RealAtHalf", true, 0.5f, 60},
                                           WaitCase{"RealAtThree", true, 3.0f, 60}),
                         ByName());

// A wait shorter than a frame (or none at all) lasts exactly one frame,
// wherever in the frame it was issued.
struct ShortWaitCase {
  const char* name;
  // A function and not a ready wait, so that each one is made inside the test, at the very point
  // in the frame under study.
  std::function<engine::WaitAwaiter()> wait;
};

void PrintTo(const ShortWaitCase& c, std::ostream* out) { *out << c.name; }

class ShortWaitTest : public SequenceTest, public ::testing::WithParamInterface<ShortWaitCase> {};

TEST_P(ShortWaitTest, LastsExactlyOneFrameFromOutsideAFrame) {
  owner.StartSequence(WaitThenMark(&marks, GetParam().wait()));
  EXPECT_THAT(marks, IsEmpty());
  Frames(3);
  EXPECT_THAT(marks, ElementsAre("done@1"));
}

TEST_P(ShortWaitTest, LastsExactlyOneFrameFromAFrameHook) {
  // Lets four frames pass first, so the hook issues its wait in frame 5 and the end is due in
  // frame 6.
  Frames(4);
  owner.then["Frame"] = [&](Recorder& r) {
    if (Time::frameCount() == 5) r.StartSequence(WaitThenMark(&marks, GetParam().wait()));
  };
  Frames(3);
  EXPECT_THAT(marks, ElementsAre("done@6"));
}

TEST_P(ShortWaitTest, LastsExactlyOneFrameFromAFixedStep) {
  owner.then["FixedStep"] = [&](Recorder& r) {
    // FixedStep can run several times, and only the first call should start a sequence. The stored
    // handle serves as the flag.
    if (!started) started = r.StartSequence(WaitThenMark(&marks, GetParam().wait()));
  };
  // Frames of 1/30 s are longer than the 0.02 s fixed step, so the first frame is sure to contain
  // one. The wait is issued in frame 1 and ends in frame 2.
  Frames(3, 1.0 / 30);
  EXPECT_THAT(marks, ElementsAre("done@2"));
}

INSTANTIATE_TEST_SUITE_P(
    Waits, ShortWaitTest,
    ::testing::Values(ShortWaitCase{"ShortScaled", [] { return Wait(0.001f); }},
                      ShortWaitCase{"ZeroScaled", [] { return Wait(0.0f); }},
                      ShortWaitCase{"ShortReal", [] { return WaitRealtime(0.001f); }},
                      ShortWaitCase{"NextFrame", [] { return NextFrame(); }}),
    ByName());

TEST_F(SequenceTest, EachWaitCountsFromTheClockOfTheFrameThatIssuedIt) {
  // 0.1 s frames: the first wait ends in frame 3 (0.3 s); the second counts
  // from there, so 0.55 s ends in frame 6, not 0.5 s in frame 5.
  owner.StartSequence(TwoWaits(&marks, 0.25f));
  Frames(7, 0.1);
  EXPECT_THAT(marks, ElementsAre("first@3", "second@6"));
}

TEST_F(SequenceTest, AWaitIssuedInAFixedStepCountsFromTheFrameClock) {
  // Frame 1 runs fixed steps at 0.02 .. 0.1 under a 0.1 s frame clock; a
  // 0.15 s wait from the first of them is due at 0.25, in frame 3.
  owner.then["FixedStep"] = [&](Recorder& r) {
    // Counted from the step's own time of 0.02 s, the wait would be due at 0.17 s and end in frame
    // 2 already.
    if (!started) started = r.StartSequence(WaitThenMark(&marks, Wait(0.15f)));
  };
  Frames(4, 0.1);
  EXPECT_THAT(marks, ElementsAre("done@3"));
}

TEST_F(SequenceTest, ASequenceRunsAtOnceUpToItsFirstWait) {
  owner.StartSequence(Parent(&marks, std::make_shared<Probe>()));
  // No frame has run yet, so StartSequence itself carried both parent and child to the child's
  // first wait.
  EXPECT_THAT(marks, ElementsAre("parent begins@0", "child begins@0"));
}

TEST_F(SequenceTest, ANestedSequenceRunsToItsEndBeforeItsParentGoesOn) {
  auto child = std::make_shared<Probe>();
  const SequenceHandle handle = owner.StartSequence(Parent(&marks, child));
  Frames(3);
  // After frame 3 the child is in its second wait. The handle belongs to the outer sequence, which
  // counts as running while it waits for a nested one.
  EXPECT_TRUE(owner.IsSequenceRunning(handle));
  Frames(2);
  EXPECT_THAT(marks,
              ElementsAre("parent begins@0", "child begins@0", "child ends@4", "parent resumes@4"));
  EXPECT_TRUE(child->ended);
  EXPECT_FALSE(owner.IsSequenceRunning(handle));
}

TEST_F(SequenceTest, ANestedSequenceWithoutWaitsGoesOnInTheSameFrame) {
  const SequenceHandle handle = owner.StartSequence(ParentOfInstant(&marks));
  // Neither sequence has a wait, so both are over before StartSequence returns.
  EXPECT_THAT(marks, ElementsAre("instant@0", "after@0"));
  EXPECT_FALSE(owner.IsSequenceRunning(handle));
}

TEST_F(SequenceTest, ASequenceThatThrowsIsLoggedAndEndsWhileOthersGoOn) {
  auto counter = std::make_shared<Probe>();
  owner.StartSequence(CountFrames(counter));
  const SequenceHandle failing = owner.StartSequence(FailAfterWait(&marks));
  const SequenceHandle nested = owner.StartSequence(ParentOfFailure(&marks));
  // Fails inside StartSequence, before a frame has run, so its error is the first in the log
  // although it was started last.
  const SequenceHandle at_once = owner.StartSequence(FailAtOnce());
  EXPECT_FALSE(owner.IsSequenceRunning(at_once));
  Frames(3);

  EXPECT_FALSE(owner.IsSequenceRunning(failing));
  EXPECT_FALSE(owner.IsSequenceRunning(nested));
  EXPECT_THAT(marks, ElementsAre("about to fail@1", "about to fail@1"));
  const auto errors = log.errors();
  // One for the immediate failure, one for the lone sequence and one for the nested pair: an error
  // that passes from child to parent is logged once.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_THAT(errors[0], HasSubstr("at once"));
  EXPECT_THAT(errors[1], HasSubstr("jammed"));
  EXPECT_THAT(errors[1], HasSubstr("'A'"));
  // 1 at the start plus one for each of three frames: the failures beside it cost the counter no
  // turn.
  EXPECT_EQ(counter->count, 4);
  EXPECT_FALSE(counter->ended);
}

TEST_F(SequenceTest, AParentCanCatchTheErrorOfANestedSequence) {
  owner.StartSequence(CatchingParent(&marks));
  Frames(3);
  EXPECT_THAT(marks, ElementsAre("about to fail@1", "caught jammed@1", "went on@2"));
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(SequenceTest, DeactivatingTheObjectEndsItsSequencesForGood) {
  auto counter = std::make_shared<Probe>();
  const SequenceHandle handle = owner.StartSequence(CountFrames(counter));
  Frames(2);
  object.SetActive(false);
  // The sequence is destroyed during SetActive itself, with no further frame needed.
  EXPECT_TRUE(counter->ended);
  EXPECT_FALSE(owner.IsSequenceRunning(handle));
  object.SetActive(true);
  Frames(3);
  // 1 at the start plus the two frames before the deactivation. The three frames after activation
  // add nothing, so the sequence was ended and not paused.
  EXPECT_EQ(counter->count, 3);
}

TEST_F(SequenceTest, DeactivatingAnAncestorEndsTheSequencesOfDescendants) {
  GameObject& parent = GameObject::Create("P");
  object.transform().SetParent(&parent.transform());
  auto counter = std::make_shared<Probe>();
  owner.StartSequence(CountFrames(counter));
  parent.SetActive(false);
  EXPECT_TRUE(counter->ended);
}

TEST_F(SequenceTest, DisablingTheComponentLeavesItsSequencesRunning) {
  auto counter = std::make_shared<Probe>();
  const SequenceHandle handle = owner.StartSequence(CountFrames(counter));
  owner.setEnabled(false);
  Frames(3);
  // Start plus three frames: disabling the component ends nothing, unlike deactivating its object.
  EXPECT_EQ(counter->count, 4);
  EXPECT_TRUE(owner.IsSequenceRunning(handle));
  EXPECT_FALSE(counter->ended);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
  for (bool whole_object : {false, true}) {
    SCOPED_TRACE(whole_object ? "object" : "component");
    GameObject& holder = GameObject::Create("holder");
    Recorder& recorder = holder.AddComponent<Recorder>();
    auto counter = std::make_shared<Probe>();
    recorder.StartSequence(CountFrames(counter));
    if (whole_object)
      Object::Destroy(holder);
    else
      Object::Destroy(recorder);
    // Destroy is deferred, so the sequence still gets its turn in the first of these frames. The
    // other two show that it gets no more.
    Frames(3);
    EXPECT_TRUE(counter->ended);
    EXPECT_EQ(counter->count, 2);  // at its start, then once in the frame of the teardown
  }
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsObjectRunsOnToItsNextWaitThenEnds) {
  auto probe = std::make_shared<Probe>();
  const SequenceHandle handle = owner.StartSequence(DeactivateSelf(&marks, &object, probe));
  EXPECT_THAT(marks, ElementsAre("a@0", "b@0"));
  // StartSequence ran the sequence up to its wait, and by the time it returned the sequence's
  // locals had been destroyed.
  EXPECT_TRUE(probe->ended);
  EXPECT_FALSE(owner.IsSequenceRunning(handle));
  object.SetActive(true);
  Frames(3);
  EXPECT_THAT(marks, ElementsAre("a@0", "b@0"));
}

TEST_F(SequenceTest, ASequenceThatDestroysItsObjectRunsOnToItsNextWaitThenEnds) {
  auto probe = std::make_shared<Probe>();
  owner.StartSequence(DestroySelf(&marks, &object, probe));
  // The 0.1 s wait would be over well within 20 frames, so a surviving sequence would have marked
  // "c".
  Frames(20);
  EXPECT_THAT(marks, ElementsAre("a@1", "b@1"));
  EXPECT_TRUE(probe->ended);
}

TEST_F(SequenceTest, StopSequenceEndsOneSequenceAndLeavesTheOthers) {
  auto stopped_counter = std::make_shared<Probe>();
  auto kept_counter = std::make_shared<Probe>();
  const SequenceHandle stopped = owner.StartSequence(CountFrames(stopped_counter));
  const SequenceHandle kept = owner.StartSequence(CountFrames(kept_counter));
  Frames(1);
  owner.StopSequence(stopped);
  EXPECT_TRUE(stopped_counter->ended);
  EXPECT_FALSE(owner.IsSequenceRunning(stopped));
  owner.StopSequence(stopped);  // already ended: nothing happens
  Frames(2);
  // The stopped counter has its start and one frame; the kept one has its start and three.
  EXPECT_EQ(stopped_counter->count, 2);
  EXPECT_EQ(kept_counter->count, 4);
  EXPECT_TRUE(owner.IsSequenceRunning(kept));
  EXPECT_FALSE(owner.IsSequenceRunning(SequenceHandle{}));
}

TEST_F(SequenceTest, StopAllSequencesEndsOnlyThisComponentsSequences) {
  Recorder& other = GameObject::Create("B").AddComponent<Recorder>();
  auto mine = std::make_shared<Probe>();
  auto theirs = std::make_shared<Probe>();
  owner.StartSequence(CountFrames(mine));
  const SequenceHandle kept = other.StartSequence(CountFrames(theirs));
  owner.StopAllSequences();
  EXPECT_TRUE(mine->ended);
  EXPECT_FALSE(theirs->ended);
  EXPECT_TRUE(other.IsSequenceRunning(kept));
}

TEST_F(SequenceTest, ASequenceThatStopsItselfEndsAtItsNextWait) {
  // The handle is assigned after the sequence has reached its first wait, and the sequence reads
  // it through the pointer in frame 1.
  started = owner.StartSequence(StopSelf(&marks, &owner, &started));
  Frames(4);
  EXPECT_THAT(marks, ElementsAre("still running@1"));
  EXPECT_FALSE(owner.IsSequenceRunning(started));
}

TEST_F(SequenceTest, StoppingASequenceInsideANestedOneEndsBoth) {
  auto child = std::make_shared<Probe>();
  const SequenceHandle handle = owner.StartSequence(Parent(&marks, child));
  // Leaves the child in the middle of its 0.05 s wait, so the stop hits a parent that is itself
  // waiting for a child.
  Frames(1);
  owner.StopSequence(handle);
  EXPECT_TRUE(child->ended);
  // Goes to frame 7, past frame 4, where both would otherwise have marked their ends.
  Frames(6);
  EXPECT_THAT(marks, ElementsAre("parent begins@0", "child begins@0"));
}

}  // namespace
}  // namespace coretest
