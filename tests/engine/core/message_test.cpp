// Named messages to an object's components (and, broadcast, its
// descendants'), with or without an argument.
#include <stdexcept>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/reflect.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Every call received, as "label:Op(argument)", in one list for all.
std::vector<std::string>& Received() {
  // The list is a function-local static, built on first use and kept for the whole test program.
  // Calls from one test would therefore still be there in the next if the fixture did not clear
  // it.
  static std::vector<std::string> calls;
  return calls;
}

// Stands in for game code that receives messages. Several instances can sit on one object, so each
// writes its label before the call, and the shared list then shows both who was reached and in
// what order.
class Listener : public Component {
 public:
  std::string label;
  void Hit() { Note("Hit()"); }
  void Damage(int amount) { Note("Damage(" + std::to_string(amount) + ")"); }
  void Say(const std::string& text) { Note("Say(" + text + ")"); }
  void Follow(GameObject* who) {
    Note("Follow(" + (who ? who->name() : std::string("none")) + ")");
  }
  // Throws before anything is noted, so a receiver of Explode leaves no entry in the list.
  void Explode() { throw std::runtime_error("boom"); }

 private:
  void Note(const std::string& call) { Received().push_back(label + ":" + call); }
};

// Messages are sent by these strings, so an operation has to be registered here to be reachable.
// The parameter types of the methods decide which arguments a message may carry.
REFLECT_TYPE_NAMED(Listener, "Listener") {
  type.Operation("Hit", &Listener::Hit)
      .Operation("Damage", &Listener::Damage)
      .Operation("Say", &Listener::Say)
      .Operation("Follow", &Listener::Follow)
      .Operation("Explode", &Listener::Explode);
}

// Builds Root > Child > Grandchild with two listeners on the root and one on each of the others,
// four in all. The object references are members with initializers, so the objects exist before
// the constructor body links them.
class MessageTest : public WorldTest {
 protected:
  MessageTest() {
    Received().clear();
    child.transform().SetParent(&root.transform());
    grandchild.transform().SetParent(&child.transform());
    Add(root, "root1");
    Add(root, "root2");
    Add(child, "child");
    Add(grandchild, "grandchild");
    root.AddComponent<Recorder>();  // has none of the operations
  }
  static void Add(GameObject& object, const char* label) {
    object.AddComponent<Listener>().label = label;
  }

  GameObject& root = GameObject::Create("Root");
  GameObject& child = GameObject::Create("Child");
  GameObject& grandchild = GameObject::Create("Grandchild");
};

TEST_F(MessageTest, SendMessageReachesEveryComponentOfTheObjectOnly) {
  root.SendMessage("Hit");
  EXPECT_THAT(Received(), ElementsAre("root1:Hit()", "root2:Hit()"));
  // The Recorder on the root has no Hit operation, yet nothing is logged: a component that lacks
  // the operation is passed over as long as another one receives it.
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(MessageTest, BroadcastMessageReachesTheObjectAndAllItsDescendants) {
  root.BroadcastMessage("Hit");
  EXPECT_THAT(Received(),
              ElementsAre("root1:Hit()", "root2:Hit()", "child:Hit()", "grandchild:Hit()"));
}

TEST_F(MessageTest, AnArgumentIsPassedToTheReceivers) {
  child.SendMessage("Damage", 7);
  child.SendMessage("Say", std::string("hello"));
  // Broadcast passes the same argument to each receiver, so both the child and the grandchild get
  // the pointer to the root.
  child.BroadcastMessage("Follow", &root);
  EXPECT_THAT(Received(), ElementsAre("child:Damage(7)", "child:Say(hello)", "child:Follow(Root)",
                                      "grandchild:Follow(Root)"));
}

TEST_F(MessageTest, AnArgumentOfTheWrongTypeIsLoggedAndNotDelivered) {
  // A float is not narrowed to the int that Damage takes, so 7.5 does not arrive as 7.
  child.SendMessage("Damage", 7.5f);
  // Hit takes no parameter, so a surplus argument counts as a wrong type too and is not silently
  // dropped.
  child.SendMessage("Hit", 1);
  EXPECT_THAT(Received(), IsEmpty());
  const auto errors = log.errors();
  // Stops the test before errors[0] is read from a list that may be empty.
  ASSERT_GE(errors.size(), 2u);
  EXPECT_THAT(errors[0], HasSubstr("'Damage'"));
  EXPECT_THAT(errors[0], HasSubstr("Root/Child"));
}

TEST_F(MessageTest, AMessageWithoutReceiverIsLoggedUnlessNoneIsRequired) {
  struct Case {
    const char* name;
    std::function<void()> send;
    bool logged;
  };
  // A lone bool after the name is the "receiver required" flag, not an argument: false silences
  // the error. With an argument present the flag comes third, as in ("Unheard", 3, false).
  const Case cases[] = {
      {"send", [&] { grandchild.SendMessage("Unheard"); }, true},
      {"send with argument", [&] { grandchild.SendMessage("Unheard", 3); }, true},
      {"broadcast", [&] { root.BroadcastMessage("Unheard"); }, true},
      {"send, not required", [&] { grandchild.SendMessage("Unheard", false); }, false},
      {"argument, not required", [&] { grandchild.SendMessage("Unheard", 3, false); }, false},
      {"broadcast, not required", [&] { root.BroadcastMessage("Unheard", &child, false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is emptied for each case, so the count of one below belongs to this send alone and a
    // broadcast over three objects is seen to log once, not once per object.
    log.Clear();
    c.send();
    const auto errors = log.errors();
    if (c.logged) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_THAT(errors[0], HasSubstr("'Unheard'"));
      EXPECT_THAT(errors[0], HasSubstr("no receiver"));
    } else {
      EXPECT_THAT(errors, IsEmpty());
    }
  }
  EXPECT_THAT(Received(), IsEmpty());
}

TEST_F(MessageTest, AReceiverThatThrowsIsLoggedAndTheOthersStillReceive) {
  // Puts two listeners on the last object, so that one of them comes after a thrower on the same
  // object. There are now five: root1, root2, child, grandchild and second.
  grandchild.AddComponent<Listener>().label = "second";
  root.BroadcastMessage("Explode");
  root.BroadcastMessage("Hit");
  // One error per thrower, five in all, shows that an exception does not cut the broadcast short.
  EXPECT_EQ(log.errors().size(), 5u);
  EXPECT_THAT(log.errors()[0], HasSubstr("boom"));
  // All five entries come from Hit, since Explode notes nothing.
  EXPECT_EQ(Received().size(), 5u);
}

}  // namespace
}  // namespace coretest
