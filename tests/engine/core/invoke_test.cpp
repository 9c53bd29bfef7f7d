// Delayed named calls: scaled time, indifferent to activation, ended by a
// cancel or the component's destruction.
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/reflect.h"
#include "platform/time.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Target of the delayed calls. It notes the frame in which each one arrives, so a test can check
// the timing as well as the fact of the call.
class Pinger : public Component {
 public:
  // "Op@frame" for every call received.
  std::vector<std::string> calls;
  void Ping() { Note("Ping"); }
  void Pong() { Note("Pong"); }
  void Take(int) { Note("Take"); }

 private:
  // The inner parentheses are needed: op + "@" would try to add two char pointers, which does not
  // compile.
  void Note(const char* op) { calls.push_back(op + ("@" + std::to_string(Time::frameCount()))); }
};

// Invoke finds a method by the name registered here. Take is registered although it needs an
// argument, so that a call which is found but cannot be made can be tested.
REFLECT_TYPE_NAMED(Pinger, "Pinger") {
  type.Operation("Ping", &Pinger::Ping)
      .Operation("Pong", &Pinger::Pong)
      .Operation("Take", &Pinger::Take);
}

// No frame is run during set-up, so the first frame of a test is number 1. The object is declared
// before the pinger because members are initialized in that order and the second uses the first.
class InvokeTest : public WorldTest {
 protected:
  GameObject& object = GameObject::Create("A");
  Pinger& pinger = object.AddComponent<Pinger>();
};

struct ScaleCase {
  const char* name;
  float scale;
  const char* expected;  // empty: never
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << "scale " << c.scale; }

class InvokeScaleTest : public InvokeTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(InvokeScaleTest, FiresAfterTheDelayInScaledTime) {
  Time::setTimeScale(GetParam().scale);
  pinger.Invoke("Ping", 0.5f);
  EXPECT_TRUE(pinger.IsInvoking("Ping"));
  // Far more frames than the delay needs, so a call that repeated would show as a second entry.
  // Ping@30 for 0.5 s corresponds to frames of 1/60 s; at half scale the same delay takes 60
  // frames.
  Frames(200);
  if (std::string(GetParam().expected).empty()) {
    EXPECT_THAT(pinger.calls, IsEmpty());
    // At scale zero the call never comes due but stays pending.
    EXPECT_TRUE(pinger.IsInvoking("Ping"));
  } else {
    EXPECT_THAT(pinger.calls, ElementsAre(GetParam().expected));
    EXPECT_FALSE(pinger.IsInvoking("Ping"));
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, InvokeScaleTest,
                         ::testing::Values(ScaleCase{"FullSpeed", 1.0f, "Ping@30"},
                                           ScaleCase{"HalfSpeed", 0.5f, "Ping@60"},
                                           ScaleCase{"Paused", 0.0f, ""}),
                         ByName());

TEST_F(InvokeTest, AZeroDelayFiresInTheNextFrameNotTheCurrentOne) {
  Frames(2);
  pinger.Invoke("Ping", 0.0f);
  Frames(2);
  // Two frames had run when the call was made, so it arrives in frame 3, and frame 4 does not
  // repeat it.
  EXPECT_THAT(pinger.calls, ElementsAre("Ping@3"));
}

TEST_F(InvokeTest, StillFiresWhileTheObjectIsInactiveOrTheComponentDisabled) {
  pinger.Invoke("Ping", 0.1f);
  object.SetActive(false);
  Frames(10);
  EXPECT_THAT(pinger.calls, ElementsAre("Ping@6"));

  // Activated again first, so that the second half tests the disabled component alone. Ten frames
  // have passed, and a 0.1 s delay takes six more: frame 16.
  object.SetActive(true);
  pinger.setEnabled(false);
  pinger.Invoke("Pong", 0.1f);
  Frames(10);
  EXPECT_THAT(pinger.calls, ElementsAre("Ping@6", "Pong@16"));
}

TEST_F(InvokeTest, CancelByNameLeavesTheOtherNames) {
  pinger.Invoke("Ping", 0.1f);
  pinger.Invoke("Ping", 0.2f);
  pinger.Invoke("Pong", 0.1f);
  // Both pending Ping calls go at once, whatever their delays.
  pinger.CancelInvoke("Ping");
  EXPECT_FALSE(pinger.IsInvoking("Ping"));
  EXPECT_TRUE(pinger.IsInvoking("Pong"));
  Frames(20);
  EXPECT_THAT(pinger.calls, ElementsAre("Pong@6"));
}

TEST_F(InvokeTest, CancelWithoutANameDropsEveryPendingCallOfThisComponentOnly) {
  Pinger& other = GameObject::Create("B").AddComponent<Pinger>();
  pinger.Invoke("Ping", 0.1f);
  pinger.Invoke("Pong", 0.1f);
  // Same operation and delay on another object, to show that the cancel is bound to the component
  // and not to the name.
  other.Invoke("Ping", 0.1f);
  pinger.CancelInvoke();
  Frames(10);
  EXPECT_THAT(pinger.calls, IsEmpty());
  EXPECT_THAT(other.calls, ElementsAre("Ping@6"));
}

TEST_F(InvokeTest, APendingCallIsDroppedWithItsComponent) {
  for (bool whole_object : {false, true}) {
    SCOPED_TRACE(whole_object ? "object destroyed" : "component destroyed");
    GameObject& holder = GameObject::Create("holder");
    Pinger& doomed = holder.AddComponent<Pinger>();
    // The reference dangles once the component is destroyed, so the handle is what can still be
    // asked afterwards. The call list is gone too, which leaves the error log as the place where a
    // late call could show.
    Handle<Pinger> handle(&doomed);
    doomed.Invoke("Ping", 0.1f);
    if (whole_object)
      Object::Destroy(holder);
    else
      Object::Destroy(doomed);
    Frames(10);
    EXPECT_FALSE(handle);
  }
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(InvokeTest, AnOperationThatCannotBeCalledWithoutArgumentIsLogged) {
  for (const char* op : {"Missing", "Take"}) {
    SCOPED_TRACE(op);
    // Each pass has to see its own error alone.
    log.Clear();
    pinger.Invoke(op, 0.0f);
    // A bad name or signature is not reported by Invoke itself but in the frame where the call
    // comes due.
    EXPECT_THAT(log.errors(), IsEmpty());
    Frames(1);
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(op));
    // The message names the object as well as the operation, so the faulty caller can be found.
    EXPECT_THAT(errors[0], HasSubstr("'A'"));
  }
  EXPECT_THAT(pinger.calls, IsEmpty());
}

}  // namespace
}  // namespace coretest
