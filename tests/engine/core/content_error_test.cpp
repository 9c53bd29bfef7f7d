// Malformed content is refused when loaded, with a message naming the file,
// the place in it and the fault.
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "content_test_types.h"
#include "core_test_support.h"

namespace coretest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// One set of files with a single fault, and the message that loading them must give.
struct ErrorCase {
  const char* name;
  // Files written over a build list of one scene "Main" with no objects.
  std::vector<std::pair<std::string, std::string>> files;
  // The message starts with "file: place: " ("file: " without a place)
  // and holds `fault`.
  std::string file;
  // An object path, with component and field where they apply, as in "A/B > Loadout.rounds".
  // Syntax errors give a line and column instead. Empty where the case expects no place.
  std::string place;
  std::string fault;
};

// gtest finds this through the namespace of ErrorCase and prints a failing case by its name;
// without it the value would be shown as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

// A scene "Main" holding `objects`.
std::pair<std::string, std::string> Main(const std::string& objects) {
  // The text is pasted in unchecked, so a case can pass a list of objects or, like NestedTooDeep,
  // nothing but brackets.
  return {"scenes/Main.json", "{\"objects\": " + objects + "}"};
}

// Main with one object "A" carrying a Loadout with these fields, and an
// object "B" without one.
std::pair<std::string, std::string> Fields(const std::string& fields) {
  // The fields follow a comma, so at least one must be given. With empty text the comma would be
  // left trailing, and the load would fail on syntax before reaching the fault under test.
  return Main(R"([{"name": "A", "components": [{"type": "Loadout", )" + fields +
              "}]}, {\"name\": \"B\"}]");
}

// A root Crate with a child Lid, neither carrying components. An override can thus name an object
// that exists, one that does not, such as Hinge, or a component that Lid lacks.
const std::pair<std::string, std::string> kCrate{
    "templates/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}]})"};

// WorldTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ContentErrorTest : public WorldTest, public ::testing::WithParamInterface<ErrorCase> {};

// Each case alters a small folder, loads it once and checks the message in two steps: its start
// must match exactly, while the fault may stand anywhere in it. The wording around the fault can
// therefore change without touching the table.
TEST_P(ContentErrorTest, NamesTheFileThePlaceAndTheFault) {
  const ErrorCase& c = GetParam();
  ContentFolder folder;
  // With a build list and an empty scene in place, a case that brings only a template still has
  // the rest of a complete folder, so its own fault is the one reported.
  folder.Write("build.json", R"({"scenes": ["Main"]})")
      .Write("scenes/Main.json", R"({"objects": []})");
  // Has to come after the defaults: many cases write scenes/Main.json or build.json again, and
  // their text must be the one that stays.
  for (const auto& [path, text] : c.files) folder.Write(path, text);
  const std::string message = LoadError(folder);
  // An empty place drops its separator as well, so the start is "build.json: " and not
  // "build.json: : ".
  EXPECT_THAT(message, StartsWith(c.file + ": " + (c.place.empty() ? "" : c.place + ": ")));
  EXPECT_THAT(message, HasSubstr(c.fault));
}

// Lines and columns count from 1 and point at the character that cannot follow. In TrailingComma
// that is the closing brace in column 16, after the comma in column 15; in MissingComma it is the
// brace opening the second child. In NestedTooDeep the first bracket is in column 13, so the 256th
// is in column 13 + 255 = 268. The text goes on for 50,000 brackets, so reading has to stop at the
// limit. MissingScene blames the scene file that is absent, not the build list that names it.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ContentErrorTest,
    ::testing::Values(
        ErrorCase{"TrailingComma",
                  {{"scenes/Main.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}"}},
                  "scenes/Main.json",
                  "line 2, column 16",
                  "not valid JSON"},
        ErrorCase{
            "MissingComma",
            {{"templates/Crate.json",
              "{\"name\": \"Crate\", \"children\": [\n  {\"name\": \"A\"}\n  {\"name\": \"B\"}]}"}},
            "templates/Crate.json",
            "line 3, column 3",
            "not valid JSON"},
        ErrorCase{
            "EmptyFile", {{"build.json", ""}}, "build.json", "line 1, column 1", "not valid JSON"},
        // The 256th bracket after the scene's own brace is one level too deep.
        ErrorCase{"NestedTooDeep",
                  {Main(std::string(50'000, '[') + std::string(50'000, ']'))},
                  "scenes/Main.json",
                  "line 1, column 268",
                  "nested deeper than 256 levels"},
        ErrorCase{"MissingScene",
                  {{"build.json", R"({"scenes": ["Main", "Gone"]})"}},
                  "scenes/Gone.json",
                  "",
                  "cannot be read"}),
    ByName());

// The place goes as deep as the loader can name. An unknown component type is reported at its
// object, A, while an unknown field is reported at A > Loadout. A child adds its name after a
// slash, and an instance without a name of its own goes by its template's, as in "Crate
// overrides[0]". That place stays the same whether the override has a stray key, names a missing
// child or names a missing component; only the fault tells them apart. Layer 32 is the first value
// past the range of 0 to 31.
INSTANTIATE_TEST_SUITE_P(
    Structure, ContentErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownComponentType",
                  {Main(R"([{"name": "A", "components": [{"type": "Nope"}]}])")},
                  "scenes/Main.json",
                  "A",
                  "unknown component type 'Nope'"},
        ErrorCase{"UnknownField",
                  {Fields(R"("bogus": 1)")},
                  "scenes/Main.json",
                  "A > Loadout",
                  "Loadout has no field 'bogus'"},
        ErrorCase{"UnknownObjectKey",
                  {Main(R"([{"name": "A", "colour": "red"}])")},
                  "scenes/Main.json",
                  "A",
                  "unknown key 'colour'"},
        ErrorCase{"UnknownKeyInAChild",
                  {Main(R"([{"name": "A", "children": [{"name": "B", "spin": 1}]}])")},
                  "scenes/Main.json",
                  "A/B",
                  "unknown key 'spin'"},
        ErrorCase{"UnknownBuildKey",
                  {{"build.json", R"({"scenes": ["Main"], "extra": 1})"}},
                  "build.json",
                  "",
                  "unknown key 'extra'"},
        ErrorCase{
            "UnknownOverrideKey",
            {kCrate, Main(R"([{"template": "Crate", "overrides": [{"set": {}, "also": 1}]}])")},
            "scenes/Main.json",
            "Crate overrides[0]",
            "unknown key 'also'"},
        ErrorCase{"UnknownBindingKey",
                  {Fields(R"("on_fire": [{"target": "A", "op": "Fire", "when": 1}])")},
                  "scenes/Main.json",
                  "A > Loadout.on_fire[0]",
                  "unknown key 'when'"},
        ErrorCase{"UnknownTemplate",
                  {Main(R"([{"template": "Ghost"}])")},
                  "scenes/Main.json",
                  "Ghost",
                  "no template named 'Ghost'"},
        ErrorCase{"UnknownService",
                  {{"build.json", R"({"scenes": ["Main"], "services": ["Ghost"]})"}},
                  "build.json",
                  "services[0]",
                  "no template named \"Ghost\""},
        ErrorCase{
            "OverrideOfAMissingChild",
            {kCrate,
             Main(R"([{"template": "Crate", "overrides": [{"object": "Hinge", "set": {}}]}])")},
            "scenes/Main.json",
            "Crate overrides[0]",
            "no object at 'Hinge'"},
        ErrorCase{"OverrideOfAMissingComponent",
                  {kCrate, Main(R"([{"template": "Crate", "overrides": [
                      {"object": "Lid", "component": "Loadout", "set": {"rounds": 1}}]}])")},
                  "scenes/Main.json",
                  "Crate overrides[0]",
                  "'Lid' has no Loadout"},
        ErrorCase{"LayerOutOfRange",
                  {Main(R"([{"name": "A", "layer": 32}])")},
                  "scenes/Main.json",
                  "A.layer",
                  "0 to 31"}),
    ByName());

// Values are not converted between JSON types: 1 is no bool, true is no whole number and 2.5 is
// not rounded. 3000000000 is above the 32-bit maximum of 2147483647. 18446744073709551615 is 2^64
// - 1, which would turn into -1 if it were cast to a signed type, and then pass a range check. A
// vector of the wrong size is reported at the field, but a bad element at its index, as in aim[1].
// For bindings, Add needs an argument and Fire takes none, and a wrong argument is reported at
// .arg.
INSTANTIATE_TEST_SUITE_P(
    WrongType, ContentErrorTest,
    ::testing::Values(
        ErrorCase{"TextForInt",
                  {Fields(R"("rounds": "three")")},
                  "scenes/Main.json",
                  "A > Loadout.rounds",
                  "expected a whole number"},
        ErrorCase{"FractionForInt",
                  {Fields(R"("rounds": 2.5)")},
                  "scenes/Main.json",
                  "A > Loadout.rounds",
                  "expected a whole number"},
        ErrorCase{"IntOutOfRange",
                  {Fields(R"("rounds": 3000000000)")},
                  "scenes/Main.json",
                  "A > Loadout.rounds",
                  "32-bit range"},
        ErrorCase{"HugeUnsignedInt",
                  {Fields(R"("rounds": 18446744073709551615)")},
                  "scenes/Main.json",
                  "A > Loadout.rounds",
                  "32-bit range"},
        ErrorCase{"NumberForBool",
                  {Fields(R"("armed": 1)")},
                  "scenes/Main.json",
                  "A > Loadout.armed",
                  "expected true or false"},
        ErrorCase{"TextForFloat",
                  {Fields(R"("speed": "fast")")},
                  "scenes/Main.json",
                  "A > Loadout.speed",
                  "expected a number"},
        ErrorCase{"NumberForText",
                  {Fields(R"("title": 5)")},
                  "scenes/Main.json",
                  "A > Loadout.title",
                  "expected a text"},
        ErrorCase{"ShortVector",
                  {Fields(R"("aim": [1, 2])")},
                  "scenes/Main.json",
                  "A > Loadout.aim",
                  "expected [x, y, z]"},
        ErrorCase{"TextInVector",
                  {Fields(R"("aim": [1, "y", 2])")},
                  "scenes/Main.json",
                  "A > Loadout.aim[1]",
                  "expected a number"},
        ErrorCase{"BadHexColour",
                  {Fields(R"("tint": "#12345")")},
                  "scenes/Main.json",
                  "A > Loadout.tint",
                  "expected a colour"},
        ErrorCase{"UnknownEnumName",
                  {Fields(R"("mode": "Sideways")")},
                  "scenes/Main.json",
                  "A > Loadout.mode",
                  "expected one of Idle, Patrol, Chase"},
        ErrorCase{"BadListElement",
                  {Fields(R"("clips": [1, "x"])")},
                  "scenes/Main.json",
                  "A > Loadout.clips[1]",
                  "expected a whole number"},
        ErrorCase{"BadRecordField",
                  {Fields(R"("home": {"at": [1, 2]})")},
                  "scenes/Main.json",
                  "A > Loadout.home.at",
                  "expected [x, y, z]"},
        ErrorCase{"UnknownRecordField",
                  {Fields(R"("route": [{"name": "a"}, {"height": 2}])")},
                  "scenes/Main.json",
                  "A > Loadout.route[1]",
                  "has no field 'height'"},
        ErrorCase{"BadObjectKey",
                  {Main(R"([{"name": "A", "position": [0, 0]}])")},
                  "scenes/Main.json",
                  "A.position",
                  "expected [x, y, z]"},
        ErrorCase{"BadFieldInAChild",
                  {Main(R"([{"name": "A", "children": [{"name": "B", "components": [
                      {"type": "Loadout", "rounds": true}]}]}])")},
                  "scenes/Main.json",
                  "A/B > Loadout.rounds",
                  "expected a whole number"},
        ErrorCase{
            "UnknownOperation",
            {Fields(R"("on_fire": [{"target": "A", "component": "Loadout", "op": "Reload"}])")},
            "scenes/Main.json",
            "A > Loadout.on_fire[0]",
            "Loadout has no operation 'Reload'"},
        ErrorCase{"MissingArgument",
                  {Fields(R"("on_fire": [{"target": "A", "component": "Loadout", "op": "Add"}])")},
                  "scenes/Main.json",
                  "A > Loadout.on_fire[0]",
                  "needs an argument"},
        ErrorCase{
            "UnwantedArgument",
            {Fields(
                R"("on_fire": [{"target": "A", "component": "Loadout", "op": "Fire", "arg": 1}])")},
            "scenes/Main.json",
            "A > Loadout.on_fire[0]",
            "takes no argument"},
        ErrorCase{"WrongArgument",
                  {Fields(R"("on_fire": [{"target": "A", "op": "SetActive", "arg": "yes"}])")},
                  "scenes/Main.json",
                  "A > Loadout.on_fire[0].arg",
                  "expected true or false"},
        ErrorCase{"UnknownTemplateAsset",
                  {Fields(R"("spawn": "Ghost")")},
                  "scenes/Main.json",
                  "A > Loadout.spawn",
                  "no Template named 'Ghost'"},
        ErrorCase{"MissingSetting",
                  {Fields(R"("speed": {"setting": "weapons.speed"})")},
                  "scenes/Main.json",
                  "A > Loadout.speed",
                  "no setting 'weapons.speed'"}),
    ByName());

// These values have the right type but point at nothing usable. For partner the object B exists,
// yet the field wants a Loadout and B has none, so the fault differs from a missing object. The
// last two cases put the fault in a template that no scene uses: it is still found, and reported
// against the template's file. In a template, paths do not reach the root by its own name, so a
// target of "Crate" inside Crate fails just as a missing Lid does.
INSTANTIATE_TEST_SUITE_P(
    References, ContentErrorTest,
    ::testing::Values(
        ErrorCase{"DanglingObject",
                  {Fields(R"("target": "Ghost")")},
                  "scenes/Main.json",
                  "A > Loadout.target",
                  "no object at 'Ghost'"},
        ErrorCase{"DanglingChildPath",
                  {Fields(R"("target": "B/Ghost")")},
                  "scenes/Main.json",
                  "A > Loadout.target",
                  "no object at 'B/Ghost'"},
        ErrorCase{"ComponentMissingOnTarget",
                  {Fields(R"("partner": "B")")},
                  "scenes/Main.json",
                  "A > Loadout.partner",
                  "'B' has no Loadout"},
        ErrorCase{"DanglingInList",
                  {Fields(R"("squad": ["A", "Ghost"])")},
                  "scenes/Main.json",
                  "A > Loadout.squad[1]",
                  "no object at 'Ghost'"},
        ErrorCase{"DanglingBindingTarget",
                  {Fields(R"("on_fire": [{"target": "Ghost", "op": "SetActive", "arg": true}])")},
                  "scenes/Main.json",
                  "A > Loadout.on_fire[0]",
                  "no object at 'Ghost'"},
        ErrorCase{"DanglingInTemplate",
                  {{"templates/Crate.json",
                    R"({"name": "Crate", "components": [{"type": "Loadout", "target": "Lid"}]})"}},
                  "templates/Crate.json",
                  "Crate > Loadout.target",
                  "no object at 'Lid'"},
        ErrorCase{
            "TemplateReachesOutsideItself",
            {{"templates/Crate.json",
              R"({"name": "Crate", "components": [{"type": "Loadout", "target": "Crate"}]})"}},
            "templates/Crate.json",
            "Crate > Loadout.target",
            "no object at 'Crate'"}),
    ByName());

// Adds nothing to WorldTest; it gives the test below a suite name of its own.
class ContentMessageTest : public WorldTest {};

TEST_F(ContentMessageTest, QuotesOnlyTheStartOfALongValue) {
  ContentFolder folder;
  folder.Write("build.json", R"({"scenes": ["Main"]})")
      .Write("scenes/Main.json", "{\"objects\": []}");
  // The 200 brackets sit inside five outer levels, 205 in all and below the limit of 256, so the
  // fault is the type of the value and not its nesting.
  const auto [path, text] = Fields("\"rounds\": " + std::string(200, '[') + std::string(200, ']'));
  folder.Write(path, text);
  const std::string message = LoadError(folder);
  EXPECT_THAT(message, HasSubstr("expected a whole number, found [[["));
  // The bytes are an ellipsis in UTF-8. Coming straight after a bracket at the very end, it shows
  // that the value was cut and that nothing follows it.
  EXPECT_THAT(message, ::testing::EndsWith("[\xE2\x80\xA6"));
  // The value alone is 400 characters long, so a message quoting it whole could not stay under
  // this bound.
  EXPECT_LT(message.size(), 160u) << message;
}

// A template that contains itself, directly or through another, is refused
// where the loop closes: the message names a template file and the place
// of the instance entry there.
TEST(TemplateCycleTest, IsRefusedNamingTheFileAndThePlace) {
  // Box holds itself as a child, while A and B are each an instance of the other, so the second
  // loop closes only after two steps. The scene uses none of them, so the loop has to be found
  // from the templates alone.
  const std::vector<std::pair<std::string, std::string>> cases[] = {
      {{"templates/Box.json", R"({"name": "Box", "children": [{"template": "Box"}]})"}},
      {{"templates/A.json", R"({"template": "B"})"}, {"templates/B.json", R"({"template": "A"})"}},
  };
  for (const auto& files : cases) {
    SCOPED_TRACE(files.front().first);
    ContentFolder folder;
    folder.Write("build.json", R"({"scenes": ["Main"]})")
        .Write("scenes/Main.json", R"({"objects": []})");
    for (const auto& [path, text] : files) folder.Write(path, text);
    const std::string message = LoadError(folder);
    EXPECT_THAT(message, HasSubstr("contains itself"));
    // Any template file is accepted, because the loop of A and B can be entered from either side.
    // The part after it requires a place that is not empty.
    EXPECT_TRUE(std::regex_search(message, std::regex(R"(^templates/\w+\.json: [^:]+: )")))
        << message;
  }
}

}  // namespace
}  // namespace coretest
