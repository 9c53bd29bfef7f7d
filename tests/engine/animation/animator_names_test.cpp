// Animator states and parameters code names are checked when content loads,
// against the controllers the naming component's animators play.
#include <memory>
#include <string>
#include <vector>

#include "animation_test_support.h"
#include "engine/base/content_error.h"
#include "platform/reflect.h"
#include "platform/shared_names.h"
#include "support/case_names.h"

namespace animtest {
namespace {

// Plays the animator on its own object and the one `arms` names.
class Rifle : public Component {
 public:
  // Scene content fills this with the name of another object, and the check then reaches that
  // object's animator too. Left out, only an animator on the Rifle's own object counts.
  Handle<Animator> arms;
};

// Finds its animator at run time: content tells nothing of it.
class Announcer : public Component {};

}  // namespace
}  // namespace animtest

using animtest::Announcer;
using animtest::Rifle;

// The field name given here is the key scene content uses, as in "arms": "Arms".
REFLECT_TYPE_NAMED(Rifle, "Rifle") { type.Field("arms", &Rifle::arms); }
// No fields are registered, so content has no way to point an Announcer at an animator.
REFLECT_TYPE_NAMED(Announcer, "Announcer") {}

namespace animtest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kGun = R"({"parameters": {"Walk": {"type": "bool"}},
  "layers": [{"defaultState": "Idle", "states": {"Idle": {"length": 1}, "Fire": {"length": 1}}}]})";
constexpr const char* kCrowd = R"({"parameters": {"Loud": {"type": "trigger"}},
  "layers": [{"defaultState": "Cheer", "states": {"Cheer": {"length": 1}}}]})";

using Declare = std::unique_ptr<SharedName> (*)(const std::string& text);

// Kind and owner are fixed at compile time and the text stays a run-time argument, so each
// instantiation has the Declare signature and fits in a NameCase.
template <NameKind K, class Owner>
std::unique_ptr<SharedName> Make(const std::string& text) {
  return std::unique_ptr<SharedName>(new DeclaredName<K, Owner>(text));
}
constexpr auto kRifleState = Make<NameKind::AnimatorState, Rifle>;
constexpr auto kRifleParameter = Make<NameKind::AnimatorParameter, Rifle>;
constexpr auto kAnnouncerState = Make<NameKind::AnimatorState, Announcer>;

// "Gun" with a Rifle and an animator playing gun; "Arms" with one playing crowd.
constexpr const char* kOwnAnimator = R"([
  {"name": "Gun", "components": [{"type": "Animator", "controller": "gun"}, {"type": "Rifle"}]},
  {"name": "Arms", "components": [{"type": "Animator", "controller": "crowd"}]}])";
// The Rifle reaches gun through its own object and crowd through `arms`. "Cheer" exists only in
// crowd and is accepted; "Run" is in neither, so the error lists both files.
constexpr const char* kBothAnimators = R"([
  {"name": "Gun", "components": [{"type": "Animator", "controller": "gun"},
                                 {"type": "Rifle", "arms": "Arms"}]},
  {"name": "Arms", "components": [{"type": "Animator", "controller": "crowd"}]}])";
// The Rifle's object has no animator here, which leaves the field as the only route to a
// controller.
constexpr const char* kFieldAnimator = R"([
  {"name": "Gun", "components": [{"type": "Rifle", "arms": "Arms"}]},
  {"name": "Arms", "components": [{"type": "Animator", "controller": "crowd"}]}])";
// With no animator to go by, a name is looked up in all installed controllers: "Cheer" is found in
// crowd, "Boo" nowhere.
constexpr const char* kAnnouncer = R"([{"name": "Voice", "components": [{"type": "Announcer"}]}])";

struct NameCase {
  const char* name;
  Declare declare;
  std::string text;
  const char* objects;  // of the one scene "Main"
  // Empty when the content loads.
  std::string place = {};
  std::string fault = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NameCase. It makes failures show the case name instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class AnimatorNamesTest : public AnimatorTest, public ::testing::WithParamInterface<NameCase> {
 protected:
  AnimatorNamesTest() {
    // The names given here are what "controller" in the scenes refers to, and they return in
    // messages as animators/gun.json and animators/crowd.json. They must be installed before a
    // test body loads content.
    engine::InstallAnimatorControllers(LoadControllers({{"gun", kGun}, {"crowd", kCrowd}}));
  }
  // Clears the installed library so that no later test sees these controllers. This runs before
  // the base fixture is destroyed.
  ~AnimatorNamesTest() override { engine::InstallAnimatorControllers(nullptr); }

  static void Load(const std::string& objects) { SceneFolder(objects).Load(); }
};

TEST_P(AnimatorNamesTest, AreCheckedAgainstTheControllersTheOwnerPlays) {
  const NameCase& c = GetParam();
  // Held in a local so that the declaration is still alive while Load runs below.
  const std::unique_ptr<SharedName> declared = c.declare(c.text);
  if (c.fault.empty()) {
    EXPECT_NO_THROW(Load(c.objects));
    return;
  }
  try {
    Load(c.objects);
    // Without this line a load that raises nothing would let a fault case pass.
    ADD_FAILURE() << "the content loaded without an error";
  } catch (const engine::ContentError& e) {
    // The prefix pins both file and component, for example "scenes/Main.json: Gun > Rifle: ", so
    // an error about another place does not count.
    EXPECT_THAT(e.what(), StartsWith("scenes/Main.json: " + c.place + ": "));
    // Only a part is compared, since the message may go on, as after "(declared at ".
    EXPECT_THAT(e.what(), HasSubstr(c.fault));
  }
}

// Cases that give four values must load; those that add a place and a fault must be refused. Each
// kind of name is tried both ways.
INSTANTIATE_TEST_SUITE_P(
    Names, AnimatorNamesTest,
    ::testing::Values(
        NameCase{"StateOfTheOwnObjectsAnimator", kRifleState, "Fire", kOwnAnimator},
        NameCase{"ParameterOfTheOwnObjectsAnimator", kRifleParameter, "Walk", kOwnAnimator},
        NameCase{"StateOfTheAnimatorAFieldNames", kRifleState, "Cheer", kFieldAnimator},
        NameCase{"StateOfEitherAnimatorReached", kRifleState, "Cheer", kBothAnimators},
        NameCase{"AnyControllerWhenContentGivesTheOwnerNoAnimator", kAnnouncerState, "Cheer", kAnnouncer},
        NameCase{"MisspeltState", kRifleState, "Fier", kOwnAnimator, "Gun > Rifle",
                 "no state 'Fier' in animators/gun.json, which Rifle plays (declared at "},
        NameCase{"StateOnlyOfAControllerTheOwnerDoesNotPlay", kRifleState, "Cheer", kOwnAnimator,
                 "Gun > Rifle", "no state 'Cheer' in animators/gun.json"},
        NameCase{"MisspeltParameter", kRifleParameter, "Wlak", kOwnAnimator, "Gun > Rifle",
                 "no parameter 'Wlak' in animators/gun.json, which Rifle sets"},
        NameCase{"ParameterOfNeitherAnimatorReached", kRifleParameter, "Run", kBothAnimators, "Gun > Rifle",
                 "no parameter 'Run' in animators/gun.json or animators/crowd.json"},
        NameCase{"NoControllerHasIt", kAnnouncerState, "Boo", kAnnouncer, "Voice > Announcer",
                 "no state 'Boo' in any animator controller, which Announcer plays"}),
    testing_support::ByName());

}  // namespace
}  // namespace animtest
