/*
 * Feeds argument lists, without a program name, to ParseCommandLine and checks the outcome, the
 * options filled in and the defaults left where a flag is absent. A list that parses gives Run,
 * Help or Version, and a refused one gives Error with a text saying why. The start time is also
 * taken the other way, through FormatUtc, because a recording writes it out for a later replay to
 * read. Tests check the outcome first where they go on to read several options, so a refusal shows
 * its own message.
 */
#include "engine/runtime/options.h"

#include <gtest/gtest.h>

namespace {
using engine::ParseCommandLine;
using engine::ParseOutcome;

TEST(CommandLine, ReadsEveryOption) {
  // --ads and --store may be repeated and each use adds a pair, in the order given. The empty
  // --remote-config-url is a valid value, whereas --scene and --record refuse an empty one.
  const auto parsed = ParseCommandLine({"--headless", "--realtime", "--fps", "30", "--seconds", "2.5",
                                        "--seed", "42", "--data-dir", "/tmp/d", "--content", "/tmp/c",
                                        "--scene", "GamePlay", "--trace", "--input", "in.jsonl",
                                        "--offline", "--remote-config-url", "", "--ads", "fill_rate=0",
                                        "--ads", "units.banner=abc=def", "--store", "outcome=fail"});
  ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.error;
  const engine::RunOptions& o = parsed.options;
  EXPECT_TRUE(o.headless && o.realtime && o.trace && o.offline);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.data_dir, "/tmp/d");
  EXPECT_EQ(o.content_dir, "/tmp/c");
  EXPECT_EQ(o.scene, "GamePlay");
  EXPECT_EQ(o.input, "in.jsonl");
  EXPECT_EQ(o.remote_config_url, std::string());
  // Stops the test here if a pair is missing, since indexing o.ads[1] below would run past the
  // end.
  ASSERT_EQ(o.ads.size(), 2u);
  EXPECT_EQ(o.ads[1].first, "units.banner");
  // The text is split at its first equals sign only, so units.banner=abc=def keeps abc=def whole
  // as the value.
  EXPECT_EQ(o.ads[1].second, "abc=def");
  ASSERT_EQ(o.store.size(), 1u);
  EXPECT_EQ(o.store[0].first, "outcome");
  EXPECT_EQ(o.store[0].second, "fail");
}

TEST(CommandLine, ReadsTheStartTimeInUtc) {
  // Times are milliseconds since 1970 in UTC, and the closing Z may be left out. 31 February 2026
  // counts on past the 28th to 3 March: 20,515 days of 86,400,000 ms give 1772496000000.
  const struct {
    const char* text;
    long long millis;
  } cases[] = {{"1970-01-01T00:00:00Z", 0}, {"2026-12-22T21:43:05Z", 1797975785000LL},
               {"2000-02-29T12:00:00", 951825600000LL},
               {"2026-02-31T00:00:00Z", 1772496000000LL}};  // rolls into March
  for (const auto& c : cases) {
    const auto parsed = ParseCommandLine({"--now", c.text});
    ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << c.text;
    EXPECT_EQ(parsed.options.now_millis, c.millis) << c.text;
  }
  // A month of 13 is refused although a day past the month's end rolls over, and so is an offset
  // from UTC such as +01.
  for (const char* bad : {"2026-13-01T00:00:00Z", "yesterday", "2026-12-22T21:43:05+01"})
    EXPECT_EQ(ParseCommandLine({"--now", bad}).outcome, ParseOutcome::Error) << bad;
}

TEST(CommandLine, ReadsTheBotAndScreenshotFlags) {
  // --at gives the second for the screenshot and is refused without --screenshot, as the list of
  // bad arguments below shows.
  const auto parsed =
      ParseCommandLine({"--bot", "--bot-continue", "no", "--screenshot", "shot.png", "--at", "2.5"});
  ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.error;
  const engine::RunOptions& o = parsed.options;
  EXPECT_TRUE(o.bot);
  EXPECT_FALSE(o.bot_continue);
  EXPECT_EQ(o.screenshot, std::filesystem::path("shot.png"));
  EXPECT_EQ(o.screenshot_at, 2.5);
  // The bot continues unless told no, so --bot alone must leave this true.
  EXPECT_TRUE(ParseCommandLine({"--bot"}).options.bot_continue);
}

TEST(CommandLine, ReadsTheBotsRouteFlags) {
  const auto parsed =
      ParseCommandLine({"--bot", "--bot-mode", "1", "--bot-levels", "2", "--bot-route", "no"});
  ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.error;
  EXPECT_EQ(parsed.options.bot_mode, 1);
  EXPECT_EQ(parsed.options.bot_levels, 2);
  EXPECT_FALSE(parsed.options.bot_route);
  // Only --bot is given here, so the mode, level count and route are the parser's own defaults.
  const engine::RunOptions defaults = ParseCommandLine({"--bot"}).options;
  EXPECT_EQ(defaults.bot_mode, 0);
  EXPECT_EQ(defaults.bot_levels, 5) << "a mode's five levels";
  EXPECT_TRUE(defaults.bot_route);
}

TEST(CommandLine, DebugDrawingIsOffUnlessAsked) {
  EXPECT_FALSE(ParseCommandLine({}).options.debug_draw);
  const auto parsed = ParseCommandLine({"--headless", "--debug-draw"});
  ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.error;
  EXPECT_TRUE(parsed.options.debug_draw);
}

TEST(CommandLine, ReadsTheRecordingAndTheConsolesLevel) {
  const auto parsed = ParseCommandLine({"--record", "run.jsonl", "--log", "info"});
  ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.error;
  EXPECT_EQ(parsed.options.record, std::filesystem::path("run.jsonl"));
  EXPECT_EQ(parsed.options.console_log, engine::LogLevel::Info);
  EXPECT_EQ(ParseCommandLine({}).options.console_log, engine::LogLevel::Warning) << "a quiet console by default";
  // Level names are matched in lower case only: "INFO" is among the refused arguments below.
  EXPECT_EQ(ParseCommandLine({"--log", "error"}).options.console_log, engine::LogLevel::Error);
}

TEST(CommandLine, TheStartTimeWrittenReadsBackAsItWas) {
  for (const char* text : {"1970-01-01T00:00:00Z", "2026-12-22T21:43:05Z", "2000-02-29T23:59:59Z"}) {
    const auto parsed = ParseCommandLine({"--now", text});
    // now_millis is empty when no time was read, so it has to be checked before it is dereferenced
    // on the next line.
    ASSERT_TRUE(parsed.options.now_millis) << text;
    EXPECT_EQ(engine::FormatUtc(*parsed.options.now_millis), text);
  }
  // The last 999 ms are dropped, so a start time survives being written and read back only to the
  // second.
  EXPECT_EQ(engine::FormatUtc(1797975785999LL), "2026-12-22T21:43:05Z") << "whole seconds, rounded down";
}

TEST(CommandLine, ReadsTheSafeAreaInsetsInPixels) {
  EXPECT_EQ(ParseCommandLine({}).options.safe_area, engine::ScreenInsets{}) << "none unless given";
  const auto parsed = ParseCommandLine({"--safe-area", "132,0,96,40"});
  ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.error;
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(parsed.options.safe_area, (engine::ScreenInsets{132, 0, 96, 40}));
}

TEST(CommandLine, ReadsTheWindowSize) {
  EXPECT_EQ(ParseCommandLine({}).options.window_width, 1280);
  // The size is written as width, x, height, with both parts required.
  const auto parsed = ParseCommandLine({"--window", "1560x720"});
  ASSERT_EQ(parsed.outcome, ParseOutcome::Run) << parsed.error;
  EXPECT_EQ(parsed.options.window_width, 1560);
  EXPECT_EQ(parsed.options.window_height, 720);
}

// --help takes effect even after another valid option, so the outcome is Help and not Run.
TEST(CommandLine, HelpAndVersionWin) {
  EXPECT_EQ(ParseCommandLine({"--fps", "30", "--help"}).outcome, ParseOutcome::Help);
  EXPECT_EQ(ParseCommandLine({"--version"}).outcome, ParseOutcome::Version);
}

TEST(CommandLine, RefusesWhatItCannotRead) {
  // Besides unknown flags, missing values and unreadable numbers, the list holds combinations that
  // are refused though each part is valid alone: --seconds with --frames, and --record with
  // --headless, --bot or --input. "32x720" is well formed but too narrow, and "nan" would slip
  // through a plain comparison with zero.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},          {"--fps"},           {"--fps", "0"},       {"--fps", "sixty"},
      {"--seconds", "-1"},  {"--seconds", "nan"}, {"--frames", "1.5"},  {"--seed", "-3"},
      {"--ads", "novalue"}, {"--ads", "=1"},     {"--store", "novalue"}, {"--store"},     {"--scene", ""},      {"--seconds", "1", "--frames", "2"},
      {"--bot-continue", "maybe"}, {"--screenshot", ""}, {"--at", "1"},
      {"--screenshot", "a.png", "--at", "-1"},
      {"--bot-mode", "-1"}, {"--bot-mode", "dust"}, {"--bot-mode"}, {"--bot-levels", "0"},
      {"--bot-levels", "2.5"}, {"--bot-route", "maybe"},
      {"--record"}, {"--record", ""}, {"--record", "r.jsonl", "--headless"}, {"--record", "r.jsonl", "--bot"},
      {"--record", "r.jsonl", "--input", "in.jsonl"}, {"--log"}, {"--log", "debug"}, {"--log", "INFO"},
      {"--safe-area"}, {"--safe-area", "10,0,10"}, {"--safe-area", "10,0,10,0,5"}, {"--safe-area", "-1,0,0,0"},
      {"--safe-area", "10,,10,0"}, {"--safe-area", "1.5,0,0,0"},
      {"--window"}, {"--window", "1280"}, {"--window", "1280x"}, {"--window", "32x720"}, {"--window", "1280x720x2"},
  };
  for (const auto& args : bad) {
    const auto parsed = ParseCommandLine(args);
    // On a failure only the first argument is printed, so entries that start with the same flag
    // have to be told apart by hand.
    EXPECT_EQ(parsed.outcome, ParseOutcome::Error) << args.front();
    EXPECT_FALSE(parsed.error.empty());
  }
}
}  // namespace
