#include "bot/bot_config.h"

#include "platform/content_file.h"

BotConfig LoadBotConfig(const std::filesystem::path& file, const std::string& shown_name) {
  const ContentFile content = ContentFile::Load(file, shown_name);
  const ContentValue& json = content.root();
  if (!json.isObject()) content.Fail("", "the bot's settings are a JSON object");
  content.RequireKnownKeys({"enemy_tags", "briefing_ok", "continue_button", "refuse_button", "ammo_text",
                            "fight_panel", "look_gain", "fire_cone", "grenade_every", "grenade_min_range",
                            "grenade_max_range"});
  BotConfig config;
  auto text = [&](const char* key, std::string& out) {
    if (json[key].isMissing()) return;
    if (!json[key].isText()) content.Fail(key, "expected a text");
    out = json[key].text();
  };
  auto number = [&](const char* key, float& out) {
    if (json[key].isMissing()) return;
    if (!json[key].isNumber() || json[key].number() <= 0) content.Fail(key, "expected a number above 0");
    out = static_cast<float>(json[key].number());
  };
  const ContentValue tags = json["enemy_tags"];
  if (!tags.isList() || tags.size() == 0) content.Fail("enemy_tags", "expected a list of tags");
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (!tags[i].isText() || tags[i].text().empty()) content.Fail("enemy_tags", "a tag is a non-empty text");
    config.enemy_tags.push_back(tags[i].text());
  }
  text("briefing_ok", config.briefing_ok);
  text("continue_button", config.continue_button);
  text("refuse_button", config.refuse_button);
  text("ammo_text", config.ammo_text);
  text("fight_panel", config.fight_panel);
  number("look_gain", config.look_gain);
  number("fire_cone", config.fire_cone);
  number("grenade_every", config.grenade_every);
  number("grenade_min_range", config.grenade_min_range);
  number("grenade_max_range", config.grenade_max_range);
  if (config.grenade_min_range > config.grenade_max_range)
    content.Fail("grenade_min_range", "above grenade_max_range");
  return config;
}
