#pragma once
// The `salvo` command line: what a run does and how it is driven.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/log_sink.h"
#include "engine/window/screen.h"

namespace engine {

struct RunOptions {
  bool headless = false;
  bool realtime = false;
  int fps = 60;
  std::optional<double> seconds;
  std::optional<long long> frames;
  std::uint64_t seed = 1;
  std::filesystem::path data_dir;  // empty: the default data directory
  std::filesystem::path content_dir;
  std::string scene;  // empty: the build list's first scene
  bool trace = false;
  bool startup_times = false;  // the start-up's phases on stderr after the first frame
  std::filesystem::path input;
  bool offline = false;
  std::optional<std::string> remote_config_url;
  // The wall-clock time at the start of the run, in milliseconds since the
  // epoch (--now); headless runs then count loop time from it.
  std::optional<std::int64_t> now_millis;
  std::vector<std::pair<std::string, std::string>> ads;  // --ads KEY=VALUE, in order
  std::vector<std::pair<std::string, std::string>> store;  // --store KEY=VALUE, in order
  bool bot = false;           // a bot plays, from the front door on
  bool bot_continue = true;  // its answer to the continue offer
  bool bot_route = true;     // false: it only fights, tapping no menu
  int bot_mode = 0;          // the mode it picks
  int bot_levels = 5;        // levels it wins in a row before it goes home and ends the run
  bool stats = false;       // a `stats` line every StatsReadout::kWindowFrames frames
  bool debug_draw = false;  // debug lines: the navigation mesh, agents' paths, what the game draws
  std::optional<std::filesystem::path> screenshot;  // written at `screenshot_at`, then the run ends
  double screenshot_at = 0.0;
  // A windowed run's input, written as an input script that replays it.
  std::filesystem::path record;
  LogLevel console_log = LogLevel::Warning;  // the least level the console shows
  ScreenInsets safe_area;  // --safe-area L,T,R,B: pixels the display does not show whole
  // --window WxH: the window's size in points; a headless run's pictures are
  // drawn at it in pixels.
  int window_width = 1280;
  int window_height = 720;
};

enum class ParseOutcome { Run, Help, Version, Error };

struct ParsedCommandLine {
  ParseOutcome outcome = ParseOutcome::Run;
  RunOptions options;
  std::string error;  // with Error: what was wrong
};

// `millis` since the epoch as --now reads it, YYYY-MM-DDTHH:MM:SSZ (whole seconds).
std::string FormatUtc(std::int64_t millis);

// `args` excludes the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
void PrintUsage(std::ostream& out);

}  // namespace engine
