/*
 * Turns the command-line words into a RunOptions, or into a request for help, the version or an
 * error text. ParseCommandLine walks the words once, and small parsers in the unnamed namespace
 * check the values that need more than a plain string. Rules that join several flags are checked
 * after the walk, so the order of flags does not matter to them. FormatUtc goes the other way and
 * writes a time in the form that --now reads.
 */
#include "engine/runtime/options.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>

#include "engine/base/number_chars.h"

namespace engine {

namespace {

// The number must fill the whole text: "60" passes, while "60fps" is refused because reading stops
// before the end. The callers add their own range checks.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = FromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// "YYYY-MM-DDTHH:MM:SS" with an optional "Z", in UTC.
bool ParseUtc(const std::string& text, std::int64_t& millis) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // sscanf counts the fields it filled: 6 for a time with no suffix, 7 when a character follows
  // the seconds, and that character must then be Z. A bare date fills only 3 and is refused.
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
  if (n < 6 || (n == 7 && tail != 'Z') || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59)
    return false;
  // A day past the month's end rolls into the next month, as the calendar counts.
  using namespace std::chrono;
  // For example, 2023-02-31 becomes 2023-03-03, since the day is counted on from the first of the
  // month.
  const sys_days day = year{y} / mo / d;
  const sys_seconds at = day + hours{h} + minutes{mi} + seconds{s};
  millis = duration_cast<milliseconds>(at.time_since_epoch()).count();
  return true;
}

// Compares with the names LogLevelName gives, letter case included, so the accepted words follow
// that function. An unknown word leaves the level as it was.
bool ParseLogLevel(const std::string& text, LogLevel& level) {
  for (const LogLevel each : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
    if (text == LogLevelName(each)) {
      level = each;
      return true;
    }
  }
  return false;
}

// "WxH", each a whole number from 64 to 8192.
bool ParseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "1280x720" gives "1280" and "720". A second x stays in the height text,
  // which then fails as a number.
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  // Written only once both numbers have passed, so a refused size leaves the caller's width and
  // height alone.
  width = w;
  height = h;
  return true;
}

// "L,T,R,B", each a whole number of pixels, 0 or more.
bool ParseInsets(const std::string& text, ScreenInsets& out) {
  int parts[4] = {};
  std::size_t from = 0;
  for (int i = 0; i < 4; ++i) {
    // The last part runs to the end of the text, so a fifth number is refused: in "1,2,3,4,5" the
    // last part would be "4,5". For "0,44,0,34" the parts start at 0, 2, 5 and 7. With too few
    // commas the search finds none and the text is refused.
    const std::size_t comma = i < 3 ? text.find(',', from) : text.size();
    if (comma == std::string::npos || !ParseNumber(text.substr(from, comma - from), parts[i]) || parts[i] < 0)
      return false;
    from = comma + 1;
  }
  out = {static_cast<float>(parts[0]), static_cast<float>(parts[1]), static_cast<float>(parts[2]),
         static_cast<float>(parts[3])};
  return true;
}

}  // namespace

std::string FormatUtc(std::int64_t millis) {
  using namespace std::chrono;
  // Rounds down rather than towards zero, so times before the epoch also come out right: -1
  // millisecond gives 1969-12-31T23:59:59Z. Rounding down to the day likewise keeps the time of
  // day from going negative.
  const sys_seconds at = floor<seconds>(sys_time<milliseconds>(milliseconds(millis)));
  const sys_days day = floor<days>(at);
  const year_month_day ymd(day);
  const hh_mm_ss<seconds> time(at - day);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

// This text is written by hand, so a flag added to ParseCommandLine has to be added here too.
void PrintUsage(std::ostream& out) {
  out << "usage: salvo [--headless] [--realtime] [--fps N] [--seconds S | --frames N] [--seed N]\n"
         "             [--data-dir DIR] [--content DIR] [--scene NAME] [--trace] [--input FILE] [--startup-times]\n"
         "             [--offline] [--remote-config-url URL] [--ads KEY=VALUE]... [--now UTC]\n"
         "             [--store KEY=VALUE]... [--debug-draw] [--stats] [--safe-area L,T,R,B]\n"
         "             [--window WxH]\n"
         "             [--screenshot FILE [--at S]] [--bot [--bot-continue yes|no] [--bot-route yes|no]\n"
         "             [--bot-mode M] [--bot-levels N]] [--record FILE] [--log info|warning|error]\n"
         "             [--help] [--version]\n"
         "       salvo prefs list | get KEY | set KEY int|float VALUE | delete KEY [--data-dir DIR]\n";
}

// Stops at the first error. Some numbers are parsed straight into the options before their range
// is checked, so after an Error the options may hold a refused value and should not be used. When
// a flag is repeated the last value wins, except for --ads and --store, which collect every pair.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  RunOptions& o = parsed.options;
  auto fail = [&](std::string why) {
    parsed.outcome = ParseOutcome::Error;
    parsed.error = std::move(why);
    return parsed;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next word as the flag's value and moves the loop's index past it, so the loop does
    // not read it as a flag. At the end of the list it returns false and the flag reports its own
    // error.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    // Help and version return at once: later words are not looked at and the joint checks below
    // are skipped, but a mistake before them is still reported.
    if (flag == "--help" || flag == "-h") {
      parsed.outcome = ParseOutcome::Help;
      return parsed;
    } else if (flag == "--version") {
      parsed.outcome = ParseOutcome::Version;
      return parsed;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--realtime") {
      o.realtime = true;
    } else if (flag == "--trace") {
      o.trace = true;
    } else if (flag == "--startup-times") {
      o.startup_times = true;
    } else if (flag == "--offline") {
      o.offline = true;
    } else if (flag == "--debug-draw") {
      o.debug_draw = true;
    } else if (flag == "--stats") {
      o.stats = true;
    } else if (flag == "--fps") {
      if (!value(v) || !ParseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000)
        return fail("--fps takes a whole number of frames per second from 1 to 1000");
    } else if (flag == "--seconds") {
      double s = 0;
      // The finite check is needed beside the range check, because a NaN compares false with 0 and
      // would pass as not negative.
      if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s < 0)
        return fail("--seconds takes a number of seconds, 0 or more");
      o.seconds = s;
    } else if (flag == "--frames") {
      long long n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 0) return fail("--frames takes a whole number, 0 or more");
      o.frames = n;
    } else if (flag == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed takes a whole number, 0 or more");
    } else if (flag == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir takes a folder");
      o.data_dir = v;
    } else if (flag == "--content") {
      if (!value(v) || v.empty()) return fail("--content takes a folder");
      o.content_dir = v;
    } else if (flag == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene takes a scene name");
      o.scene = v;
    } else if (flag == "--input") {
      if (!value(v) || v.empty()) return fail("--input takes a file");
      o.input = v;
    } else if (flag == "--remote-config-url") {
      // Unlike the file and folder flags, this one accepts an empty value; the optional keeps
      // "given but empty" apart from "not given".
      if (!value(v)) return fail("--remote-config-url takes an address (empty for none)");
      o.remote_config_url = v;
    } else if (flag == "--now") {
      std::int64_t millis = 0;
      if (!value(v) || !ParseUtc(v, millis)) return fail("--now takes a UTC time YYYY-MM-DDTHH:MM:SSZ");
      o.now_millis = millis;
    } else if (flag == "--bot") {
      o.bot = true;
    } else if (flag == "--bot-continue") {
      if (!value(v) || (v != "yes" && v != "no")) return fail("--bot-continue takes yes or no");
      o.bot_continue = v == "yes";
    } else if (flag == "--bot-route") {
      if (!value(v) || (v != "yes" && v != "no")) return fail("--bot-route takes yes or no");
      o.bot_route = v == "yes";
    } else if (flag == "--bot-mode") {
      if (!value(v) || !ParseNumber(v, o.bot_mode) || o.bot_mode < 0)
        return fail("--bot-mode takes a mode number, 0 or more");
    } else if (flag == "--bot-levels") {
      if (!value(v) || !ParseNumber(v, o.bot_levels) || o.bot_levels < 1)
        return fail("--bot-levels takes a whole number, 1 or more");
    } else if (flag == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot takes a PNG file");
      o.screenshot = v;
    } else if (flag == "--at") {
      if (!value(v) || !ParseNumber(v, o.screenshot_at) || !std::isfinite(o.screenshot_at) || o.screenshot_at < 0)
        return fail("--at takes a number of seconds, 0 or more");
    } else if (flag == "--record") {
      if (!value(v) || v.empty()) return fail("--record takes a file");
      o.record = v;
    } else if (flag == "--log") {
      if (!value(v) || !ParseLogLevel(v, o.console_log)) return fail("--log takes info, warning or error");
    } else if (flag == "--window") {
      if (!value(v) || !ParseSize(v, o.window_width, o.window_height))
        return fail("--window takes a size WxH in whole points, each from 64 to 8192");
    } else if (flag == "--safe-area") {
      if (!value(v) || !ParseInsets(v, o.safe_area))
        return fail("--safe-area takes four whole numbers of pixels, 0 or more: left,top,right,bottom");
    } else if (flag == "--ads" || flag == "--store") {
      // Splits at the first equals sign, so "KEY=a=b" gives the value "a=b" and "KEY=" gives an
      // empty one. A missing value is treated like a missing sign, and an empty key is refused.
      const std::size_t eq = (value(v) ? v.find('=') : std::string::npos);
      if (eq == std::string::npos || eq == 0) return fail(flag + " takes KEY=VALUE");
      (flag == "--ads" ? o.ads : o.store).emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else {
      return fail("unknown option '" + flag + "'");
    }
  }
  // Tests whether the flags were given, not their values, so "--seconds 0 --frames 5" is refused
  // as well.
  if (o.seconds && o.frames) return fail("give --seconds or --frames, not both");
  // The stored time defaults to 0 and cannot tell whether --at was given, so the words themselves
  // are searched; "--at 0" without a screenshot is an error too.
  const bool at_given = std::find(args.begin(), args.end(), "--at") != args.end();
  if (at_given && !o.screenshot) return fail("--at goes with --screenshot");
  // What is recorded is a person at the window, alone.
  if (!o.record.empty() && (o.headless || o.bot || !o.input.empty()))
    return fail("--record records a windowed run: not with --headless, --bot or --input");
  return parsed;
}

}  // namespace engine
