/*
 * Runs the salvo program with different arguments and checks its exit status and what it writes to
 * stdout and stderr, for the help, the version and bad usage.
 */
#include <gtest/gtest.h>

#include <regex>

#include "program/salvo_process.h"

namespace {
using program_tests::RunSalvo;

TEST(CommandLine, HelpPrintsTheUsageOnStdout) {
  const auto run = RunSalvo({"--help"});
  EXPECT_EQ(run.status, 0);
  // rfind with position 0 can only match at the very start, so this tests how the output begins.
  EXPECT_EQ(run.out.rfind("usage: salvo ", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("salvo prefs list"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

TEST(CommandLine, VersionPrintsTheVersion) {
  const auto run = RunSalvo({"--version"});
  EXPECT_EQ(run.status, 0);
  // regex_match needs the whole output to fit, as "salvo 1.2.3" and a newline would; any extra
  // line fails.
  EXPECT_TRUE(std::regex_match(run.out, std::regex("salvo [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(CommandLine, BadUsageIsRefusedWithTheUsageOnStderr) {
  struct Case {
    std::vector<std::string> args;
    std::string why;
  };
  // Each case pairs arguments with a piece of the expected message. The seconds and frames pair is
  // refused only for being given together.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--headless", "-x"}, "unknown option '-x'"},
      {{"--fps", "0"}, "--fps takes"},
      {{"--fps"}, "--fps takes"},
      {{"--seconds", "-1"}, "--seconds takes"},
      {{"--frames", "1.5"}, "--frames takes"},
      {{"--seed", "-3"}, "--seed takes"},
      {{"--seconds", "1", "--frames", "2"}, "not both"},
      {{"--ads", "fill_rate"}, "--ads takes KEY=VALUE"},
      {{"--scene"}, "--scene takes"},
  };
  for (const Case& c : cases) {
    const auto run = RunSalvo(c.args);
    EXPECT_EQ(run.status, 2) << c.args.front();
    EXPECT_EQ(run.out, "") << c.args.front();
    EXPECT_EQ(run.err.rfind("salvo: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: salvo "), std::string::npos) << run.err;
  }
}
}  // namespace
