// Names code declares (pool tags, object tags, scene names, operations called
// by name) are checked against content when it loads: a name one side lacks
// is refused naming the content file, the place and the declaration.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content_test_types.h"
#include "core_test_support.h"
#include "platform/shared_names.h"

namespace coretest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using Declare = std::unique_ptr<SharedName> (*)(const std::string& text);

// Declared here, so that messages name this file.
template <NameKind K, class Owner>
std::unique_ptr<SharedName> Make(const std::string& text) {
  // The object is constructed in this file, and that is the place an error message gives for the
  // declaration. The caller owns it, and the name is checked for as long as it lives.
  return std::unique_ptr<SharedName>(new DeclaredName<K, Owner>(text));
}
template <class Pool, class Asker>
std::unique_ptr<SharedName> MakePoolTag(const std::string& text) {
  // Takes two types, since a pool tag ties the component that asks for it to the component that
  // holds the pool.
  return std::unique_ptr<SharedName>(new PoolTag<Pool, Asker>(text));
}

// Holds a factory and its text and not a finished declaration. A declaration counts from the
// moment it exists, so ready ones in the case table would affect the other cases too.
struct Declared {
  Declare declare;
  std::string text;
};

struct NameCase {
  const char* name;
  std::vector<Declared> declared;
  // Written over a build list of one scene "Main"; a Loadout is the pool,
  // a FieldProbe asks it.
  std::vector<std::pair<std::string, std::string>> files;
  // Empty when the content loads.
  std::string file = {};
  // Where in the file the fault lies: the object, then its component, then the field if one is at
  // fault, as in "A > Loadout.spawn".
  std::string place = {};
  // Matched as a part of the message, so a case may give only the beginning of a long one.
  std::string fault = {};
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

constexpr auto kPoolTag = MakePoolTag<Loadout, FieldProbe>;
constexpr auto kObjectTag = Make<NameKind::ObjectTag, Loadout>;
constexpr auto kScene = Make<NameKind::SceneName, Loadout>;
constexpr auto kOperation = Make<NameKind::Operation, Loadout>;

// Makes a template whose name is fixed and whose tag is free, so a case can let the two differ:
// the "Crate" template tagged "Crat" is still found by name but no longer by the tag asked for.
std::pair<std::string, std::string> Crate(const std::string& tag) {
  return {"templates/Crate.json", R"({"name": "Crate", "tag": ")" + tag + "\"}"};
}

// Main holding "A", tagged Guard, whose Loadout pools the crate, and "B" asking for it.
const std::pair<std::string, std::string> kPoolInMain{"scenes/Main.json", R"({"objects": [
    {"name": "A", "tag": "Guard", "components": [{"type": "Loadout", "spawn": "Crate"}]},
    {"name": "B", "components": [{"type": "FieldProbe"}]}]})"};

class SharedNamesTest : public WorldTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SharedNamesTest, AreCheckedWhenContentLoads) {
  const NameCase& c = GetParam();
  // Keeps the declarations alive until the content has been loaded; as temporaries they would be
  // gone before the check.
  std::vector<std::unique_ptr<SharedName>> alive;
  for (const Declared& d : c.declared) alive.push_back(d.declare(d.text));
  ContentFolder folder;
  // A minimal folder that loads by itself. The case's files are written after it, so a case that
  // needs two scenes or a filled "Main" can put its own version in place of these.
  folder.Write("build.json", R"({"scenes": ["Main"]})").Write("scenes/Main.json", R"({"objects": []})");
  for (const auto& [path, text] : c.files) folder.Write(path, text);
  if (c.file.empty()) {
    EXPECT_NO_THROW(folder.Load());
    return;
  }
  const std::string message = LoadError(folder);
  // The error begins with the file and the place, so the first thing read is where to go. The
  // fault may follow anywhere after that.
  EXPECT_THAT(message, StartsWith(c.file + ": " + c.place + ": "));
  EXPECT_THAT(message, HasSubstr(c.fault));
}

// The first three cases load. A tag on a template satisfies an object tag, as "Crate" does. Names
// owned by Recorder are not checked, because no content places one. "Barrel" passes while the pool
// is in "Main" and the asker in "Other", but is refused once both are in "Main". The rest each
// break one name, and the place reported is that of the component that owns it, in a template if
// it is placed there.
INSTANTIATE_TEST_SUITE_P(
    Names, SharedNamesTest,
    ::testing::Values(
        NameCase{"EveryNameContentDefinesLoads",
                 {{kPoolTag, "Crate"}, {kObjectTag, "Guard"}, {kObjectTag, "Crate"}, {kScene, "Main"},
                  {kOperation, "Fire"}},
                 {Crate("Crate"), kPoolInMain}},
        NameCase{"AnOwnerContentDoesNotPlaceIsNotAsked",
                 {{kPoolTag, "Crate"},
                  {MakePoolTag<Loadout, Recorder>, "Ghost"},
                  {Make<NameKind::ObjectTag, Recorder>, "Ghost"},
                  {Make<NameKind::SceneName, Recorder>, "Ghost"},
                  {Make<NameKind::Operation, Recorder>, "Ghost"}},
                 {Crate("Crate"), kPoolInMain}},
        NameCase{"AnAskerInASceneWithoutThePoolIsNotAsked",
                 {{kPoolTag, "Crate"}, {kPoolTag, "Barrel"}},
                 {{"build.json", R"({"scenes": ["Main", "Other"]})"}, Crate("Crate"),
                  {"scenes/Main.json", R"({"objects": [
                      {"name": "A", "components": [{"type": "Loadout", "spawn": "Crate"}]}]})"},
                  {"scenes/Other.json", R"({"objects": [
                      {"name": "B", "components": [{"type": "FieldProbe"}]}]})"}}},
        NameCase{"PooledTemplateTaggedWithANameNoCodeAsksFor",
                 {{kPoolTag, "Crate"}},
                 {Crate("Crat"), kPoolInMain},
                 "scenes/Main.json",
                 "A > Loadout.spawn",
                 "template 'Crate' is tagged 'Crat' (templates/Crate.json), a tag no code asks Loadout for "
                 "(asked for: Crate)"},
        NameCase{"PoolTagNoPooledTemplateCarries",
                 {{kPoolTag, "Crate"}, {kPoolTag, "Barrel"}},
                 {Crate("Crate"), kPoolInMain},
                 "scenes/Main.json",
                 "A > Loadout",
                 "no template the pools of scenes/Main.json hold is tagged 'Barrel', "
                 "which FieldProbe asks for"},
        NameCase{"ObjectTagNoObjectCarries",
                 {{kObjectTag, "Gaurd"}},
                 {Crate("Crate"), kPoolInMain},
                 "scenes/Main.json",
                 "A > Loadout",
                 "no object in content is tagged 'Gaurd', which Loadout looks for"},
        NameCase{"ReportedWhereATemplatePlacesTheOwner",
                 {{kObjectTag, "Gaurd"}},
                 {{"templates/Armoury.json", R"({"name": "Armoury", "components": [{"type": "Loadout"}]})"}},
                 "templates/Armoury.json",
                 "Armoury > Loadout",
                 "no object in content is tagged 'Gaurd'"},
        NameCase{"SceneNotInTheBuildList",
                 {{kScene, "Menu"}},
                 {Crate("Crate"), kPoolInMain},
                 "scenes/Main.json",
                 "A > Loadout",
                 "no scene 'Menu' in build.json, which Loadout names"},
        NameCase{"OperationTheOwnerDoesNotRegister",
                 {{kOperation, "Reload"}},
                 {Crate("Crate"), kPoolInMain},
                 "scenes/Main.json",
                 "A > Loadout",
                 "Loadout registers no operation 'Reload', which it calls by name"}),
    ByName{});

using SharedNameDeclarations = WorldTest;

TEST_F(SharedNameDeclarations, ANameContentLacksIsRefusedNamingItsDeclaration) {
  // Held in a local so that it is still alive when the folder is loaded below.
  const std::unique_ptr<SharedName> scene = Make<NameKind::SceneName, Loadout>("Menu");
  ContentFolder folder;
  folder.Write("build.json", R"({"scenes": ["Main"]})").Write(kPoolInMain.first, kPoolInMain.second)
      .Write(Crate("Crate").first, Crate("Crate").second);
  // Ends at the colon, so the line number that follows is left open and the test survives edits
  // above it.
  EXPECT_THAT(LoadError(folder), HasSubstr("(declared at tests/engine/core/shared_names_test.cpp:"));
}

// Uses the same content and the same missing scene "Menu" as the test above. The declaration's
// scope closes before the load, so its destructor has already withdrawn the name and the content
// is accepted.
TEST_F(SharedNameDeclarations, ADeclarationGoneIsNoLongerChecked) {
  ContentFolder folder;
  folder.Write("build.json", R"({"scenes": ["Main"]})").Write(kPoolInMain.first, kPoolInMain.second)
      .Write(Crate("Crate").first, Crate("Crate").second);
  { const std::unique_ptr<SharedName> scene = Make<NameKind::SceneName, Loadout>("Menu"); }
  EXPECT_NO_THROW(folder.Load());
}

}  // namespace
}  // namespace coretest
