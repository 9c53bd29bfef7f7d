/*
 * Turns the bot's JSON settings into a BotConfig, checking each value as it is read and refusing
 * the file at the first fault. LoadBotConfig checks the key names, then fills a config that starts
 * from the struct's defaults, so an omitted optional key keeps its default. The nested route goes
 * to RouteReader, which reports faults through the same ContentFile. Code after a Fail call uses
 * the value as if it were valid, so it relies on Fail not returning.
 */
#include "bot/bot_config.h"

#include <algorithm>

#include "platform/content_file.h"

namespace {

bool IsStandIn(const std::string& caption) {
  return caption.size() >= 2 && caption.front() == '{' && caption.back() == '}';
}

// Reads the route's parts, each refused naming its place under "route".
class RouteReader {
 public:
  explicit RouteReader(const ContentFile& content) : content_(content) {}

  // Once a route is given, all four of its parts are required; nothing here falls back to a
  // default.
  BotRoute Read(const ContentValue& json) const {
    if (!json.isObject()) content_.Fail("route", "expected an object");
    content_.RequireKnownKeys(json, "route", {"scenes", "modes", "won", "home"});
    BotRoute route;
    const ContentValue scenes = json["scenes"];
    if (!scenes.isList() || scenes.size() == 0) content_.Fail("route.scenes", "expected a list of scenes");
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      const std::string place = "route.scenes[" + std::to_string(i) + "]";
      if (!scenes[i].isObject()) content_.Fail(place, "expected an object");
      content_.RequireKnownKeys(scenes[i], place, {"scene", "tap"});
      const std::string scene = Text(scenes[i]["scene"], place + ".scene");
      // Checked before the assignment below, which would otherwise silently replace the captions
      // of the earlier entry.
      if (route.scenes.contains(scene)) content_.Fail(place + ".scene", "'" + scene + "' is listed twice");
      route.scenes[scene] = Captions(scenes[i]["tap"], place + ".tap");
    }
    route.modes = Texts(json["modes"], "route.modes");
    const ContentValue won = json["won"];
    if (!won.isObject()) content_.Fail("route.won", "expected an object");
    content_.RequireKnownKeys(won, "route.won", {"scene", "next", "home"});
    route.won_scene = Text(won["scene"], "route.won.scene");
    route.won_next = Text(won["next"], "route.won.next");
    route.won_home = Text(won["home"], "route.won.home");
    route.home_scene = Text(json["home"], "route.home");
    // Has to follow the loop, since it looks the home scene up in the finished map.
    if (!route.scenes.contains(route.home_scene))
      content_.Fail("route.home", "'" + route.home_scene + "' is not among route.scenes");
    return route;
  }

 private:
  // Place is the path shown in the message; the first caption of the second scene is reported as
  // "route.scenes[1].tap[0]".
  std::string Text(const ContentValue& value, const std::string& place) const {
    if (!value.isText() || value.text().empty()) content_.Fail(place, "expected a non-empty text");
    return value.text();
  }

  std::vector<std::string> Texts(const ContentValue& list, const std::string& place) const {
    if (!list.isList() || list.size() == 0) content_.Fail(place, "expected a list of texts");
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < list.size(); ++i)
      texts.push_back(Text(list[i], place + "[" + std::to_string(i) + "]"));
    return texts;
  }

  std::vector<std::string> Captions(const ContentValue& list, const std::string& place) const {
    std::vector<std::string> captions = Texts(list, place);
    for (std::size_t i = 0; i < captions.size(); ++i) {
      if (IsStandIn(captions[i]) && captions[i] != BotRoute::kMode && captions[i] != BotRoute::kLevel)
        content_.Fail(place + "[" + std::to_string(i) + "]",
                      "'" + captions[i] + "' stands for nothing: " + BotRoute::kMode + " or " + BotRoute::kLevel + " do");
    }
    return captions;
  }

  // Held by reference, so the ContentFile must outlive the reader.
  const ContentFile& content_;
};

}  // namespace

BotConfig LoadBotConfig(const std::filesystem::path& file, const std::string& shown_name) {
  const ContentFile content = ContentFile::Load(file, shown_name);
  const ContentValue& json = content.root();
  if (!json.isObject()) content.Fail("", "the bot's settings are a JSON object");
  // A new setting needs its key in this list as well as a read below. The axis names look_x to
  // move_y are not listed, so they keep the struct's values.
  content.RequireKnownKeys({"enemy_tags", "player_tag", "briefing_ok", "continue_button", "refuse_button",
                            "skip_button", "ammo_text", "health_bar", "fight_panel", "move_stick", "route",
                            "look_gain", "fire_cone", "grenade_every", "grenade_min_range", "grenade_max_range",
                            "threat_range", "retreat_health", "cover_seconds", "strafe_every", "skip_after"});
  BotConfig config;
  // A missing key leaves the default untouched, while an empty text is accepted and stored; for
  // optional parts such as fight_panel, empty has its own meaning.
  auto text = [&](const char* key, std::string& out) {
    if (json[key].isMissing()) return;
    if (!json[key].isText()) content.Fail(key, "expected a text");
    out = json[key].text();
  };
  // Zero is refused along with negatives, so a setting cannot be turned off with 0: "skip_after":
  // 0 fails.
  auto number = [&](const char* key, float& out) {
    if (json[key].isMissing()) return;
    if (!json[key].isNumber() || json[key].number() <= 0) content.Fail(key, "expected a number above 0");
    out = static_cast<float>(json[key].number());
  };
  // The one required key: missing or empty, it fails. File order is kept, as the tags are ranked
  // best first.
  const ContentValue tags = json["enemy_tags"];
  if (!tags.isList() || tags.size() == 0) content.Fail("enemy_tags", "expected a list of tags");
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (!tags[i].isText() || tags[i].text().empty()) content.Fail("enemy_tags", "a tag is a non-empty text");
    config.enemy_tags.push_back(tags[i].text());
  }
  text("briefing_ok", config.briefing_ok);
  text("continue_button", config.continue_button);
  text("refuse_button", config.refuse_button);
  text("skip_button", config.skip_button);
  text("player_tag", config.player_tag);
  // Leaving the key out passes with "Player"; only an explicit empty text ends up here.
  if (config.player_tag.empty()) content.Fail("player_tag", "expected a non-empty text");
  text("ammo_text", config.ammo_text);
  text("health_bar", config.health_bar);
  text("fight_panel", config.fight_panel);
  text("move_stick", config.move_stick);
  if (!json["route"].isMissing()) config.route = RouteReader(content).Read(json["route"]);
  number("look_gain", config.look_gain);
  number("fire_cone", config.fire_cone);
  number("grenade_every", config.grenade_every);
  number("grenade_min_range", config.grenade_min_range);
  number("grenade_max_range", config.grenade_max_range);
  // Compared after both reads, so a lone value is held against the other's default: a minimum of
  // 25 with no maximum given fails against 22. Equal values pass.
  if (config.grenade_min_range > config.grenade_max_range)
    content.Fail("grenade_min_range", "above grenade_max_range");
  number("threat_range", config.threat_range);
  number("retreat_health", config.retreat_health);
  // The read above already demands more than 0, so the accepted range is above 0 up to and
  // including 1.
  if (config.retreat_health > 1.0f) content.Fail("retreat_health", "a fraction of full health, at most 1");
  number("cover_seconds", config.cover_seconds);
  number("strafe_every", config.strafe_every);
  number("skip_after", config.skip_after);
  return config;
}
