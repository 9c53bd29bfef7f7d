/*
 * Checks the loading of the bot's settings, first with small JSON files written to a temporary
 * directory, then with the shipped content. The refusal tests patch one thing at a time into a
 * valid document and compare the error's text. The shipped tests read scenes and templates as
 * plain JSON, without running them, and look up the widgets and captions that the config names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <optional>
#include <sstream>
#include <nlohmann/json.hpp>

#include "bot/bot_config.h"
#include "engine/base/content_error.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// The base that the refusal cases patch. It has to load as it stands, or a case could be refused
// for a reason other than its patch. The grenade range of 5 to 9 lets one case break it by raising
// only the minimum to 12.
const json kValid = json::parse(R"({
  "enemy_tags": ["Head", "Enemy"],
  "briefing_ok": "Canvas/Ok",
  "fire_cone": 2,
  "grenade_min_range": 5,
  "grenade_max_range": 9
})");

class BotConfigFile : public ::testing::Test {
 protected:
  BotConfig Load(const json& content) {
    const auto file = dir_.path() / "bot.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file. Each call overwrites the file of the one before.
    std::ofstream(file) << content.dump();
    return LoadBotConfig(file, "bot.json");
  }
  testing_support::TempDir dir_;
};

TEST_F(BotConfigFile, TakesWhatItNamesAndKeepsDefaultsForTheRest) {
  const BotConfig config = Load(kValid);
  EXPECT_EQ(config.enemy_tags, (std::vector<std::string>{"Head", "Enemy"}));
  EXPECT_EQ(config.briefing_ok, "Canvas/Ok");
  EXPECT_EQ(config.continue_button, "");
  EXPECT_FLOAT_EQ(config.fire_cone, 2.0f);
  // Compared with a default-built config, so changing the default value does not break the test.
  // The player tag below is pinned to its literal text instead.
  EXPECT_FLOAT_EQ(config.grenade_every, BotConfig{}.grenade_every);
  EXPECT_EQ(config.player_tag, "Player");
  EXPECT_FLOAT_EQ(config.retreat_health, BotConfig{}.retreat_health);
}

TEST_F(BotConfigFile, RefusesBadSettingsNamingTheFileAndKey) {
  const struct {
    const char* what;
    // In these initializers a brace list made up only of pairs that start with a text becomes an
    // object, and other lists become arrays. So {"Head", 3} is an array of two values, while
    // {{"look_gain", 0}} is an object with one key.
    json patch;  // merged into the valid file; null removes a key
    const char* place;
  } cases[] = {
      {"no enemy tags", {{"enemy_tags", nullptr}}, "bot.json: enemy_tags: "},
      {"an empty tag list", {{"enemy_tags", json::array()}}, "bot.json: enemy_tags: "},
      {"tags not a list", {{"enemy_tags", "Enemy"}}, "bot.json: enemy_tags: "},
      {"a tag that is no text", {{"enemy_tags", {"Head", 3}}}, "bot.json: enemy_tags: "},
      {"an empty tag", {{"enemy_tags", {""}}}, "bot.json: enemy_tags: "},
      {"an unknown key", {{"fire_rate", 3}}, "bot.json: unknown key 'fire_rate'"},
      {"a zero number", {{"look_gain", 0}}, "bot.json: look_gain: "},
      {"a negative number", {{"grenade_every", -1}}, "bot.json: grenade_every: "},
      {"a number given as text", {{"fire_cone", "1.5"}}, "bot.json: fire_cone: "},
      {"a text given as number", {{"refuse_button", 2}}, "bot.json: refuse_button: "},
      {"a text given as list", {{"ammo_text", {"a"}}}, "bot.json: ammo_text: "},
      {"a range that ends before it starts", {{"grenade_min_range", 12}},
       "bot.json: grenade_min_range: "},
      {"an empty player tag", {{"player_tag", ""}}, "bot.json: player_tag: "},
      {"a retreat above full health", {{"retreat_health", 1.5}}, "bot.json: retreat_health: "},
      {"no time in cover", {{"cover_seconds", 0}}, "bot.json: cover_seconds: "},
      {"a skip that waits no time", {{"skip_after", 0}}, "bot.json: skip_after: "},
      {"a skip button given as number", {{"skip_button", 1}}, "bot.json: skip_button: "},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case, so that no patch leaks into the next one.
    json content = kValid;
    content.merge_patch(c.patch);
    try {
      Load(content);
      // A non-fatal failure, so the remaining cases still run. An exception of another type is not
      // caught here and ends the test as failed.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const engine::ContentError& e) {
      // Searching backwards from position 0 can match only at the very start, so this tests for a
      // prefix. The wording after the key is left open.
      EXPECT_EQ(std::string(e.what()).rfind(c.place, 0), 0u) << c.what << ": " << e.what();
    }
  }
}

// A complete route for the refusal cases to patch. Its home is one of its scenes, as the loader
// demands, while the won scene "Fight" is not listed among them and is still accepted.
const json kRoute = json::parse(R"({
  "scenes": [{"scene": "Menu", "tap": ["PLAY"]}, {"scene": "Levels", "tap": ["{mode}", "{level}"]}],
  "modes": ["DUST", "FROST"],
  "won": {"scene": "Fight", "next": "NEXT", "home": "HOME"},
  "home": "Menu"
})");

TEST_F(BotConfigFile, ReadsTheRoute) {
  json content = kValid;
  content["route"] = kRoute;
  // Copied out, because the config that Load returns is gone after this statement.
  const BotRoute route = Load(content).route;
  EXPECT_EQ(route.scenes.at("Menu"), std::vector<std::string>{"PLAY"});
  EXPECT_EQ(route.scenes.at("Levels"), (std::vector<std::string>{"{mode}", "{level}"}));
  EXPECT_EQ(route.modes, (std::vector<std::string>{"DUST", "FROST"}));
  EXPECT_EQ(route.won_scene, "Fight");
  EXPECT_EQ(route.won_next, "NEXT");
  EXPECT_EQ(route.won_home, "HOME");
  EXPECT_EQ(route.home_scene, "Menu");
  EXPECT_TRUE(Load(kValid).route.scenes.empty()) << "no route: nothing to tap by caption";
}

// Unlike the settings cases, these compare the whole message, so rewording an error in the loader
// means updating the table too.
TEST_F(BotConfigFile, RefusesABadRouteNamingItsPlace) {
  const struct {
    const char* what;
    json patch;  // merged into the valid route; null removes a key
    const char* message;
  } cases[] = {
      {"an unknown key", {{"level", 1}}, "bot.json: route: unknown key 'level'"},
      {"no scenes", {{"scenes", nullptr}}, "bot.json: route.scenes: expected a list of scenes"},
      {"an empty scene list", {{"scenes", json::array()}}, "bot.json: route.scenes: expected a list of scenes"},
      {"a scene that is no object", {{"scenes", {"Menu"}}}, "bot.json: route.scenes[0]: expected an object"},
      {"an unknown key in a scene", {{"scenes", {{{"scene", "Menu"}, {"tap", {"PLAY"}}, {"wait", 1}}}}},
       "bot.json: route.scenes[0]: unknown key 'wait'"},
      {"a scene without a name", {{"scenes", {{{"tap", {"PLAY"}}}}}},
       "bot.json: route.scenes[0].scene: expected a non-empty text"},
      {"a scene listed twice",
       {{"scenes", {{{"scene", "Menu"}, {"tap", {"PLAY"}}}, {{"scene", "Menu"}, {"tap", {"GO"}}}}}},
       "bot.json: route.scenes[1].scene: 'Menu' is listed twice"},
      {"a scene with no taps", {{"scenes", {{{"scene", "Menu"}, {"tap", json::array()}}}}},
       "bot.json: route.scenes[0].tap: expected a list of texts"},
      {"an empty caption", {{"scenes", {{{"scene", "Menu"}, {"tap", {"PLAY", ""}}}}}},
       "bot.json: route.scenes[0].tap[1]: expected a non-empty text"},
      {"a stand-in for nothing", {{"scenes", {{{"scene", "Menu"}, {"tap", {"{gun}"}}}}}},
       "bot.json: route.scenes[0].tap[0]: '{gun}' stands for nothing: {mode} or {level} do"},
      {"no modes", {{"modes", json::array()}}, "bot.json: route.modes: expected a list of texts"},
      {"a mode that is no text", {{"modes", {"DUST", 1}}}, "bot.json: route.modes[1]: expected a non-empty text"},
      {"no won panel", {{"won", nullptr}}, "bot.json: route.won: expected an object"},
      {"a won panel without home", {{"won", {{"home", nullptr}}}},
       "bot.json: route.won.home: expected a non-empty text"},
      {"an unknown key in the won panel", {{"won", {{"restart", "RESTART"}}}},
       "bot.json: route.won: unknown key 'restart'"},
      {"a home not on the route", {{"home", "Splash"}},
       "bot.json: route.home: 'Splash' is not among route.scenes"},
  };
  for (const auto& c : cases) {
    json content = kValid;
    content["route"] = kRoute;
    // Objects merge key by key, while lists are replaced whole. Patching won with a null home
    // therefore keeps its scene and next, but a patched scenes list drops both scenes of the valid
    // route.
    content["route"].merge_patch(c.patch);
    try {
      Load(content);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.what;
    }
  }
  json content = kValid;
  content["route"] = "Menu";
  EXPECT_THROW(Load(content), engine::ContentError) << "a route that is no object";
}

TEST_F(BotConfigFile, RefusesAFileThatIsNoObject) {
  // [1] is well-formed JSON, so the refusal has to come from checking the shape of the content and
  // not from parsing it.
  EXPECT_THROW(Load(json::array({1})), engine::ContentError);
}

// Reads and parses the file anew on each call. A file that cannot be opened gives the parser no
// input, which makes it throw and the calling test fail.
json ReadContent(const std::string& file) {
  return json::parse(std::ifstream(SALVO_SOURCE_DIR "/content/" + file));
}

// The content object at `path`, its first part a root of the gameplay scene
// (placed from its template); nothing when a part is missing.
std::optional<json> ShippedObject(const std::string& path) {
  // Holds the candidates for the next part of the path: the scene's root objects at first, then
  // the children of the object just found. For "Canvas/Ok", Canvas is sought among the roots and
  // Ok among the children of Canvas.
  json children = ReadContent("scenes/GamePlay.json")["objects"];
  std::optional<json> at;
  std::istringstream parts(path);
  // An empty path has no parts, so the loop never runs and the result is nothing. A widget left
  // unset in the config therefore counts as missing.
  for (std::string name; std::getline(parts, name, '/');) {
    const auto named = [&](const json& child) { return child.value("name", "") == name; };
    const auto it = std::find_if(children.begin(), children.end(), named);
    if (it == children.end()) return std::nullopt;
    const bool placed = it->contains("template");
    // The name is matched on the placed object, but its components and children are then taken
    // from the template file. The copy into `at` has to come before `children` is reassigned,
    // since `it` points into the old list.
    at = placed ? ReadContent("templates/" + (*it)["template"].get<std::string>() + ".json") : *it;
    children = at->value("children", json::array());
  }
  return at;
}

// Looks at the object alone, not at its children, and does not open a template, so a placed object
// has to be resolved first. A missing component list counts as empty.
bool HasComponent(const json& object, const std::string& type) {
  const json components = object.value("components", json::array());
  return std::any_of(components.begin(), components.end(),
                     [&](const json& c) { return c.value("type", "") == type; });
}

TEST(BotShippedConfig, LoadsAndNamesWidgetsTheGameplayHudHas) {
  const BotConfig config =
      LoadBotConfig(SALVO_SOURCE_DIR "/content/bot.json", "bot.json");
  EXPECT_FALSE(config.enemy_tags.empty());
  // The entries point into `config`, so it has to outlive this table.
  const std::pair<const std::string*, const char*> widgets[] = {{&config.briefing_ok, "Button"},
                                                                {&config.continue_button, "Button"},
                                                                {&config.refuse_button, "Button"},
                                                                {&config.skip_button, "Button"},
                                                                {&config.ammo_text, "Text"},
                                                                {&config.health_bar, "Image"}};
  for (const auto& [path, type] : widgets) {
    const std::optional<json> object = ShippedObject(*path);
    // Fatal, because the next line reads through the optional.
    ASSERT_TRUE(object) << *path;
    EXPECT_TRUE(HasComponent(*object, type)) << *path << " has no " << type;
  }
  // These two only have to exist; no component is asked of them.
  EXPECT_TRUE(ShippedObject(config.fight_panel)) << config.fight_panel;
  EXPECT_TRUE(ShippedObject(config.move_stick)) << config.move_stick;
}

// The captions of the buttons in a content object and below it, templates
// placed in it read from their files.
void CollectCaptions(const json& object, std::set<std::string>& captions) {
  if (object.contains("template")) {
    CollectCaptions(ReadContent("templates/" + object["template"].get<std::string>() + ".json"), captions);
  }
  // Gathers the text of the node and of everything below it, since a caption usually sits on a
  // child of its button. It is a std::function so that the lambda can call itself.
  const std::function<void(const json&)> texts = [&](const json& node) {
    for (const json& c : node.value("components", json::array()))
      if (c.value("type", "") == "Text") captions.insert(c.value("text", ""));
    for (const json& child : node.value("children", json::array())) texts(child);
  };
  // Only texts at or under a button count: a button whose child reads "PLAY" yields "PLAY", while
  // a heading outside any button yields nothing. Whether an object is active is not looked at, so
  // buttons on panels that start hidden are found too.
  if (HasComponent(object, "Button")) texts(object);
  for (const json& child : object.value("children", json::array())) CollectCaptions(child, captions);
}

std::set<std::string> CaptionsOfScene(const std::string& scene) {
  std::set<std::string> captions;
  // Kept in a variable, because looping over a member of a temporary would leave the loop with a
  // dangling reference.
  const json content = ReadContent("scenes/" + scene + ".json");
  for (const json& object : content["objects"]) CollectCaptions(object, captions);
  return captions;
}

TEST(BotShippedConfig, EveryCaptionOnTheRouteIsOnAButtonOfItsScene) {
  const BotRoute route = LoadBotConfig(SALVO_SOURCE_DIR "/content/bot.json", "bot.json").route;
  const json build_list = ReadContent("build.json")["scenes"];
  const auto listed = [&](const std::string& scene) {
    return std::find(build_list.begin(), build_list.end(), scene) != build_list.end();
  };
  for (const auto& [scene, taps] : route.scenes) {
    ASSERT_TRUE(listed(scene)) << scene << " is not in the build list";
    const std::set<std::string> captions = CaptionsOfScene(scene);
    for (const std::string& tap : taps) {
      // The captions a tap can stand for. Plain text stands for itself and {mode} for every mode
      // of the route, so with DUST and FROST both need a button. For {level} only the first
      // level's "1" is looked for.
      std::vector<std::string> meant = {tap};
      if (tap == BotRoute::kMode) meant = route.modes;
      if (tap == BotRoute::kLevel) meant = {"1"};
      for (const std::string& caption : meant)
        EXPECT_TRUE(captions.contains(caption)) << scene << " has no button reading '" << caption << "'";
    }
  }
  // Checked apart from the loop above, since the won scene need not be among the route's scenes.
  ASSERT_TRUE(listed(route.won_scene));
  const std::set<std::string> won = CaptionsOfScene(route.won_scene);
  EXPECT_TRUE(won.contains(route.won_next)) << route.won_scene << " has no '" << route.won_next << "'";
  EXPECT_TRUE(won.contains(route.won_home)) << route.won_scene << " has no '" << route.won_home << "'";
}

}  // namespace
