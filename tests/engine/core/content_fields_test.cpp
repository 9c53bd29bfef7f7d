// Field values read from content: every kind of field, references, event
// lists, template assets and values taken from the settings.
#include "content_test_types.h"
#include "core_test_support.h"
#include "engine/core/settings.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test writes its files into `content`, calls Install to load them and build scene 0, then
// reads the results back from the live objects.
class ContentFieldsTest : public WorldTest {
 protected:
  // The path must lead to an object that carries a Loadout. The expectations print the path, so a
  // mistyped one is named in the failure.
  Loadout& LoadoutOf(const char* path) {
    GameObject* object = world.FindPath(path);
    EXPECT_NE(object, nullptr) << path;
    Loadout* loadout = object ? object->GetComponent<Loadout>() : nullptr;
    EXPECT_NE(loadout, nullptr) << path;
    return *loadout;
  }

  // As a member of the derived fixture, this folder is removed before the WorldTest destructor
  // shuts the world down, so teardown can't count on its files.
  ContentFolder content;
};

// Gun stands before Yard, so its references point forward to objects listed later. "target" and
// "partner" are both written as plain paths; the type of the field decides whether the object or
// its Loadout is bound. `squad` also holds the object itself and a null.
constexpr const char* kEveryKind = R"([
  {"name": "Gun", "components": [{"type": "Loadout",
    "armed": true, "rounds": -12, "speed": 2.5, "range": 1e10, "title": "Long Tom",
    "offset": [1, -2], "aim": [0.5, 1.5, -3], "facing": [0, 90, 0],
    "tint": "#FF800040", "glow": [0.25, 0.5, 1],
    "mode": "Chase", "clips": [3, 1, 4],
    "home": {"name": "base", "at": [1, 2, 3]},
    "route": [{"name": "a", "wait": 0.5}, {"name": "b", "at": [4, 5, 6]}],
    "target": "Yard/Post", "partner": "Yard", "squad": ["Yard", "Gun", null],
    "spawn": "Crate"}]},
  {"name": "Yard", "components": [{"type": "Loadout"}], "children": [{"name": "Post"}]}
])";

TEST_F(ContentFieldsTest, EveryKindOfFieldIsRead) {
  // "spawn" names the Crate template, so the template file has to be in the folder before Install
  // validates and loads it.
  content.Scenes({{"Main", kEveryKind}}).Write("templates/Crate.json", R"({"name": "Crate"})");
  Install(content);
  const Loadout& gun = LoadoutOf("Gun");
  EXPECT_TRUE(gun.armed);
  EXPECT_EQ(gun.rounds, -12);
  EXPECT_FLOAT_EQ(gun.speed, 2.5f);
  EXPECT_DOUBLE_EQ(gun.range, 1e10);
  EXPECT_EQ(gun.title, "Long Tom");
  EXPECT_EQ(gun.offset, Vector2(1, -2));
  EXPECT_EQ(gun.aim, Vector3(0.5f, 1.5f, -3));
  EXPECT_EQ(gun.facing, Quaternion::Euler(0, 90, 0));
  // The eight hex digits are read in pairs as red, green, blue, alpha: FF is 255 and gives 1, 80
  // is 128, 00 is 0 and 40 is 64, each divided by 255.
  EXPECT_EQ(gun.tint, (Color{1.0f, 128 / 255.0f, 0.0f, 64 / 255.0f}));
  // A colour can also be a list of numbers, taken as they are. With only three of them alpha comes
  // out as 1.
  EXPECT_EQ(gun.glow, (Color{0.25f, 0.5f, 1.0f, 1.0f}));
  EXPECT_EQ(gun.mode, Mode::Chase);
  EXPECT_THAT(gun.clips, ElementsAre(3, 1, 4));
  EXPECT_EQ(gun.home.name, "base");
  EXPECT_EQ(gun.home.at, Vector3(1, 2, 3));
  // An assertion rather than an expectation, because the lines below index into the list.
  ASSERT_EQ(gun.route.size(), 2u);
  EXPECT_EQ(gun.route[0].name, "a");
  EXPECT_FLOAT_EQ(gun.route[0].wait, 0.5f);
  EXPECT_EQ(gun.route[1].at, Vector3(4, 5, 6));
  EXPECT_EQ(gun.target.get(), world.FindPath("Yard/Post"));
  // The path "Yard" yields that object's Loadout here, while the same path in `squad` yields the
  // object.
  EXPECT_EQ(gun.partner.get(), &LoadoutOf("Yard"));
  ASSERT_EQ(gun.squad.size(), 3u);
  EXPECT_EQ(gun.squad[0].get(), world.FindPath("Yard"));
  EXPECT_EQ(gun.squad[1].get(), world.FindPath("Gun"));
  // A null entry keeps its place as an empty handle, so the list still has three elements and
  // later positions would not shift.
  EXPECT_FALSE(gun.squad[2]);
  // Comparing pointers shows that the field refers to the library's own template and not to a copy
  // of it.
  EXPECT_EQ(gun.spawn, engine::Content().FindTemplate("Crate"));
}

TEST_F(ContentFieldsTest, ObjectKeysSetNameTagLayerActivityAndPlacement) {
  content.Scenes({{"Main", R"([{"name": "Box", "tag": "Crate", "layer": 9, "active": false,
      "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 2]}])"}});
  Install(content);
  // The box is switched off in content, so this lookup also depends on FindPath reaching inactive
  // objects.
  GameObject* box = world.FindPath("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->tag(), "Crate");
  EXPECT_EQ(box->layer(), 9);
  EXPECT_FALSE(box->activeSelf());
  EXPECT_EQ(box->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(box->transform().localRotation(), Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(box->transform().localScale(), Vector3(2, 2, 2));
}

// A refers to B and B refers back to A, so no order of building one object completely after the
// other could satisfy both. Fields and references of the whole scene must be set before the first
// created hook runs.
TEST_F(ContentFieldsTest, CreatedHooksSeeEveryFieldAndReferenceOfTheScene) {
  // The list is static and outlives a test, so lines left by an earlier test in the same process
  // would otherwise be counted.
  FieldProbe::Seen().clear();
  content.Scenes({{"Main", R"([
    {"name": "A", "components": [{"type": "FieldProbe", "value": 1, "other": "B"}]},
    {"name": "B", "components": [{"type": "FieldProbe", "value": 2, "other": "A"}]}])"}});
  Install(content);
  // Each line is the probe's own value, the other object's name and the other's value. A's line
  // ends in 2, which shows B was already filled in although B comes later in the file.
  EXPECT_THAT(FieldProbe::Seen(), ElementsAre("1:B:2", "2:A:1"));
}

TEST_F(ContentFieldsTest, AComponentSwitchedOffInContentStaysDisabled) {
  content.Scenes(
      {{"Main", R"([{"name": "A", "components": [{"type": "Recorder", "enabled": false}]}])"}});
  Install(content);
  // The created hook still runs for a disabled component, but the enabled hook does not. Frame
  // then returns nothing, so start and the per-frame hooks are held back too.
  EXPECT_THAT(TakeJournal(), ElementsAre("A.Created"));
  EXPECT_THAT(Frame(), IsEmpty());
  EXPECT_FALSE(world.FindPath("A")->GetComponent<Recorder>()->enabled());
}

// The bindings cover an operation without argument and ones taking a number, a text and an object
// path. The Lamp binding names no component and so acts on the object itself.
TEST_F(ContentFieldsTest, EventListsCallTheirBindingsInOrderAndSkipVanishedTargets) {
  content.Scenes({{"Main", R"([
    {"name": "Button", "components": [{"type": "Loadout", "on_fire": [
      {"target": "Turret", "component": "Loadout", "op": "Fire"},
      {"target": "Turret", "component": "Loadout", "op": "Add", "arg": 5},
      {"target": "Turret", "component": "Loadout", "op": "Say", "arg": "ready"},
      {"target": "Turret", "component": "Loadout", "op": "Aim", "arg": "Button"},
      {"target": "Lamp", "op": "SetActive", "arg": false},
      {"target": "Spare", "component": "Loadout", "op": "Fire"}]}]},
    {"name": "Turret", "components": [{"type": "Loadout", "rounds": 1}]},
    {"name": "Lamp"},
    {"name": "Spare", "components": [{"type": "Loadout"}]}])"}});
  Install(content);
  const EventList& on_fire = LoadoutOf("Button").on_fire;
  ASSERT_EQ(on_fire.size(), 6u);
  // DestroyNow takes effect at once, so the sixth binding has lost its target by the time the list
  // is invoked. The binding itself stays in the list.
  Object::DestroyNow(*world.FindPath("Spare"));

  on_fire.Invoke();
  const Loadout& turret = LoadoutOf("Turret");
  EXPECT_THAT(turret.calls, ElementsAre("Fire", "Add 5", "Say ready", "Aim Button"));
  // Turret starts with 1 round from content and the "Add" binding brings 5, giving 6.
  EXPECT_EQ(turret.rounds, 6);
  EXPECT_FALSE(world.FindPath("Lamp")->activeSelf());
  // A binding whose target has vanished is passed over silently, without an error in the log.
  EXPECT_THAT(log.errors(), IsEmpty());
}

TEST_F(ContentFieldsTest, ASettingValueTakesTheRunsSetting) {
  // The settings have to be in place before Install, which builds the scene and fills the fields.
  // The fixture's destructor puts an empty set back for the next test.
  engine::Settings::Install({{"weapons", {{"speed", 7.5}, {"name", "Boomer"}, {"clips", {2, 4}}}}});
  content.Scenes({{"Main", R"([{"name": "Gun", "components": [{"type": "Loadout",
      "speed": {"setting": "weapons.speed"}, "title": {"setting": "weapons.name"},
      "clips": {"setting": "weapons.clips"}}]}])"}});
  Install(content);
  const Loadout& gun = LoadoutOf("Gun");
  // The dotted name walks the settings by group and key: "weapons.speed" finds 7.5. The same form
  // works for a text and for a whole list.
  EXPECT_FLOAT_EQ(gun.speed, 7.5f);
  EXPECT_EQ(gun.title, "Boomer");
  EXPECT_THAT(gun.clips, ElementsAre(2, 4));
}

}  // namespace
}  // namespace coretest
