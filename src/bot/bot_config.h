#pragma once
// What the bot needs to know of the game's content: content/bot.json names
// the enemies' tags and its own, the buttons it presses and the HUD it reads,
// the route through the menus, and tunes its aim, its grenades and when it
// takes cover.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The way from the front door to a fight and on, by the captions a person
// reads. In each scene of `scenes` it taps those captions in order, once a
// visit; "{mode}" stands for the caption of the mode it plays (`modes`, by
// mode number) and "{level}" for the number of the level it plays next, from
// "1". In `won_scene` a won level shows `won_next` (the next level) and
// `won_home` (the way back to `home_scene`, taken after its last level).
struct BotRoute {
  static constexpr const char* kMode = "{mode}";
  static constexpr const char* kLevel = "{level}";
  std::map<std::string, std::vector<std::string>> scenes;
  std::vector<std::string> modes;
  std::string won_scene;
  std::string won_next;
  std::string won_home;
  std::string home_scene;
};

struct BotConfig {
  std::vector<std::string> enemy_tags;  // colliders worth shooting, best first
  std::string briefing_ok;              // object paths of the buttons it presses
  std::string continue_button;
  std::string refuse_button;
  std::string skip_button;              // a cutscene's skip (empty: it waits cutscenes out)
  std::string player_tag = "Player";    // its own body, what enemies shoot at
  std::string ammo_text;                // the HUD's magazine count
  std::string health_bar;               // the HUD's health bar (its fill is the health)
  std::string fight_panel;              // shown while the fight runs (empty: always)
  std::string move_stick;               // shown while it may walk (empty: always)
  BotRoute route;
  std::string look_x = "Mouse X";
  std::string look_y = "Mouse Y";
  std::string move_x = "Horizontal";
  std::string move_y = "Vertical";
  float look_gain = 1.0f / 12.0f;  // axis per degree of aiming error
  float fire_cone = 1.5f;          // degrees of error within which it fires
  float grenade_every = 12.0f;     // seconds between grenades at most
  float grenade_min_range = 8.0f;
  float grenade_max_range = 22.0f;
  float threat_range = 20.0f;      // metres within which an enemy can shoot it
  float retreat_health = 0.6f;     // a hit below this sends it into cover
  float cover_seconds = 2.5f;      // it stays in cover at least this long
  float strafe_every = 0.8f;       // seconds between changes of side in the open
  float skip_after = 2.0f;         // seconds a cutscene plays before it taps skip
};

// A faulty file is refused naming the file and the key (platform/content_file.h).
// Without a route the bot taps no caption.
BotConfig LoadBotConfig(const std::filesystem::path& file, const std::string& shown_name);
