// Object templates: instances in scenes with overrides, templates inside
// templates, references inside each copy, and copies made at run time.
#include <stdexcept>
#include <string>

#include "content_test_types.h"
#include "core_test_support.h"
#include "platform/template.h"

namespace coretest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A turret whose root and barrel point at each other; "" is the root.
constexpr const char* kTurret = R"({"name": "Turret", "tag": "Enemy",
  "components": [{"type": "Loadout", "rounds": 1, "target": "Barrel", "partner": "Barrel"}],
  "children": [{"name": "Barrel",
                "components": [{"type": "Loadout", "rounds": 2, "target": ""}]}]})";

class ContentTemplateTest : public WorldTest {
 protected:
  // `content` is constructed before this body runs, so the Turret template is on disk for each
  // test. A test adds its scenes, and further templates if needed, before it calls Install.
  ContentTemplateTest() { content.Write("templates/Turret.json", kTurret); }

  // Throws instead of using an expectation because it returns a reference. The exception ends the
  // test at once and carries the path that was not found.
  GameObject& At(const char* path) {
    GameObject* object = world.FindPath(path);
    if (!object) throw std::runtime_error(std::string("nothing at ") + path);
    return *object;
  }
  Loadout& LoadoutAt(const char* path) { return *At(path).GetComponent<Loadout>(); }

  ContentFolder content;
};

// The same relative paths must resolve separately in each copy. "Barrel" in Left means
// Left/Barrel, and the empty path in that barrel means Left, never the second turret.
TEST_F(ContentTemplateTest, EachInstanceGetsItsOwnCopyWithReferencesInsideIt) {
  content.Scenes({{"Main", R"([{"template": "Turret", "name": "Left", "position": [1, 0, 0]},
                               {"template": "Turret"}])"}});
  Install(content);
  EXPECT_EQ(LoadoutAt("Left").target.get(), &At("Left/Barrel"));
  EXPECT_EQ(LoadoutAt("Left").partner.get(), &LoadoutAt("Left/Barrel"));
  EXPECT_EQ(LoadoutAt("Left/Barrel").target.get(), &At("Left"));
  // The second instance gives no name and so keeps the template's own, "Turret".
  EXPECT_EQ(LoadoutAt("Turret").target.get(), &At("Turret/Barrel"));
  // Keys the instance leaves out come from the template: Left sets name and position, but its tag
  // is still "Enemy".
  EXPECT_EQ(At("Left").tag(), "Enemy");
  EXPECT_EQ(At("Left").transform().position(), Vector3(1, 0, 0));
  EXPECT_EQ(LoadoutAt("Left/Barrel").rounds, 2);
}

// An override picks its object by a path inside the instance, or the root when "object" is left
// out. With "component" it sets fields of that component; without it, keys of the object such as
// "active" and "position".
TEST_F(ContentTemplateTest, OverridesChangeComponentsAndObjectsOfOneInstance) {
  content.Scenes({{"Main", R"([
    {"template": "Turret", "name": "Plain"},
    {"template": "Turret", "name": "Hot", "tag": "Boss", "overrides": [
      {"object": "Barrel", "component": "Loadout", "set": {"rounds": 9, "title": "hot"}},
      {"object": "Barrel", "set": {"active": false, "position": [0, 1, 0]}},
      {"component": "Loadout", "set": {"target": "Plain"}}],
     "children": [{"name": "Extra"}]}])"}});
  Install(content);
  EXPECT_EQ(LoadoutAt("Hot/Barrel").rounds, 9);
  EXPECT_EQ(LoadoutAt("Hot/Barrel").title, "hot");
  EXPECT_EQ(LoadoutAt("Hot/Barrel").target.get(), &At("Hot"));  // untouched fields stay
  EXPECT_FALSE(At("Hot/Barrel").activeSelf());
  EXPECT_EQ(At("Hot/Barrel").transform().localPosition(), Vector3(0, 1, 0));
  EXPECT_EQ(LoadoutAt("Hot").target.get(), &At("Plain"));  // a scene path in a scene override
  EXPECT_EQ(At("Hot").tag(), "Boss");
  // Children listed on an instance are added beside those the template brings, so Hot has both
  // Barrel and Extra.
  EXPECT_NE(world.FindPath("Hot/Extra"), nullptr);
  // Plain comes from the same template and still shows the original values, so overrides must not
  // write through to the shared template.
  EXPECT_EQ(LoadoutAt("Plain/Barrel").rounds, 2);
  EXPECT_TRUE(At("Plain/Barrel").activeSelf());
}

// Covers a template with instances among its children (Squad) and one whose root is itself an
// instance (BigTurret).
TEST_F(ContentTemplateTest, TemplatesNestWithOverridesAtEveryLevel) {
  content
      .Write("templates/Squad.json", R"({"name": "Squad",
        "components": [{"type": "Loadout", "target": "Alpha/Barrel"}],
        "children": [
          {"template": "Turret", "name": "Alpha", "overrides": [
            {"object": "Barrel", "component": "Loadout", "set": {"rounds": 4}}]},
          {"template": "Turret", "name": "Beta"}]})")
      .Write("templates/BigTurret.json", R"({"template": "Turret", "name": "BigTurret",
        "overrides": [{"component": "Loadout", "set": {"rounds": 50}}]})")
      .Scenes({{"Main", R"([
        {"template": "Squad", "overrides": [
          {"object": "Beta/Barrel", "component": "Loadout", "set": {"rounds": 7}}]},
        {"template": "BigTurret"}])"}});
  Install(content);
  // The Turret template gives its barrel 2 rounds. Squad's own override turns that into 4 for
  // Alpha, and the scene's override reaches through Squad into Beta to make it 7.
  EXPECT_EQ(LoadoutAt("Squad/Alpha/Barrel").rounds, 4);
  EXPECT_EQ(LoadoutAt("Squad/Beta/Barrel").rounds, 7);
  // Squad's reference goes into a nested instance, so that instance's children must exist before
  // the path is resolved.
  EXPECT_EQ(LoadoutAt("Squad").target.get(), &At("Squad/Alpha/Barrel"));
  // Inside Alpha, "Barrel" is still read relative to the turret and not to the surrounding Squad.
  EXPECT_EQ(LoadoutAt("Squad/Alpha").target.get(), &At("Squad/Alpha/Barrel"));
  EXPECT_EQ(LoadoutAt("BigTurret").rounds, 50);
  // The empty path in the barrel was written for Turret's root. Here that root is the BigTurret
  // object, so the reference must follow it.
  EXPECT_EQ(LoadoutAt("BigTurret/Barrel").target.get(), &At("BigTurret"));
  const Template* big = engine::Content().FindTemplate("BigTurret");
  ASSERT_NE(big, nullptr);
  // BigTurret sets no tag, so the template has to report the one it takes over from Turret.
  EXPECT_EQ(big->tag(), "Enemy");
}

// An inactive template switched on where it is placed must still be built
// whole before its hooks run: fields first, hooks on activation, once.
TEST_F(ContentTemplateTest, AnInactiveTemplateSwitchedOnInASceneRunsItsHooksAfterItsFields) {
  FieldProbe::Seen().clear();
  content
      .Write("templates/Popup.json", R"({"name": "Popup", "active": false,
      "components": [{"type": "FieldProbe", "value": 3}, {"type": "Recorder"}]})")
      .Scenes({{"Main", R"([{"template": "Popup", "active": true}])"}});
  Install(content);
  // The value 3 is already there when the created hook runs; "none" stands for the reference that
  // the template leaves unset.
  EXPECT_THAT(FieldProbe::Seen(), ElementsAre("3:none"));
  // Exactly one line for each hook: switching the object on in the scene must not run them a
  // second time.
  EXPECT_THAT(TakeJournal(), ElementsAre("Popup.Created", "Popup.Enabled"));
  EXPECT_TRUE(At("Popup").activeInHierarchy());
}

// The scene is empty, so the journal holds only lines from the copies made here.
TEST_F(ContentTemplateTest, InstantiateRunsCreatedAndEnabledBeforeReturningAndStartsNextFrame) {
  content
      .Write("templates/Crate.json", R"({"name": "Crate",
      "components": [{"type": "Recorder"}, {"type": "Loadout", "target": ""}]})")
      .Scenes({{"Main", "[]"}});
  Install(content);
  const Template& crate = *engine::Content().FindTemplate("Crate");

  GameObject& first = Instantiate(crate);
  EXPECT_THAT(TakeJournal(), ElementsAre("Crate.Created", "Crate.Enabled"));
  GameObject& second = Instantiate(crate);
  // The empty path resolves to the root of each new copy, so copies made at run time don't share a
  // target.
  EXPECT_EQ(first.GetComponent<Loadout>()->target.get(), &first);
  EXPECT_EQ(second.GetComponent<Loadout>()->target.get(), &second);
  // Both copies keep the template's name, hence two equal lines. Frame drops older lines first,
  // which also removes the second copy's created and enabled entries.
  EXPECT_THAT(Only(Frame(), {"Start"}), ElementsAre("Crate.Start", "Crate.Start"));
}

TEST_F(ContentTemplateTest, InstantiateUnderAParentPlacesTheCopyInWorldSpace) {
  content
      .Write("templates/Crate.json", R"({"name": "Crate", "components": [{"type": "Recorder"}]})")
      .Scenes({{"Main", R"([{"name": "Shelf", "position": [10, 0, 0], "active": false}])"}});
  Install(content);
  GameObject& shelf = At("Shelf");
  GameObject& copy = Instantiate(*engine::Content().FindTemplate("Crate"), Vector3(10, 2, 0),
                                 Quaternion::identity(), &shelf.transform());
  EXPECT_EQ(copy.transform().parent(), &shelf.transform());
  EXPECT_EQ(copy.transform().position(), Vector3(10, 2, 0));
  // The position passed in is in world space. With the shelf at (10, 0, 0), a copy at (10, 2, 0)
  // ends up at (0, 2, 0) relative to its parent.
  EXPECT_EQ(copy.transform().localPosition(), Vector3(0, 2, 0));
  EXPECT_THAT(TakeJournal(), IsEmpty());  // the shelf is inactive
  // Switching the parent on makes the copy active in the hierarchy for the first time, and only
  // then do its hooks run, in the usual order.
  shelf.SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("Crate.Created", "Crate.Enabled"));
}

}  // namespace
}  // namespace coretest
