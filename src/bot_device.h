#pragma once
// The program's player made of code: with --bot, the bot plays, its settings
// read from the content (bot.json). Shared by the program and the benchmarks
// that play a level as the program does.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "bot/bot_player.h"
#include "engine/base/content_error.h"
#include "engine/runtime/options.h"
#include "engine/runtime/session.h"

inline engine::InputDeviceMaker BotIfAsked(const engine::RunOptions& options) {
  if (!options.bot) return {};
  const BotPlan plan{options.bot_continue, options.bot_route, options.bot_mode, options.bot_levels};
  return [plan](const std::filesystem::path& content_dir) {
    BotConfig config = LoadBotConfig(content_dir / "bot.json", "bot.json");
    const std::size_t modes = config.route.modes.size();
    if (plan.follow_route && modes > 0 && static_cast<std::size_t>(plan.mode) >= modes)
      throw engine::ContentError("bot.json", "route.modes",
                                 "lists " + std::to_string(modes) + " modes, so there is no --bot-mode " +
                                     std::to_string(plan.mode));
    return std::make_unique<BotPlayer>(std::move(config), plan);
  };
}
