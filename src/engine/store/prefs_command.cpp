/*
 * Runs one `salvo prefs` command in two stages. The first touches no store: it splits off the
 * options, checks the word count, and parses the key and any new value. The second opens the
 * store, then lists, sets, gets or deletes. Results go to `out` and complaints to `err`, so a
 * script can read the output alone.
 */
#include "engine/store/prefs_command.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/base/number_chars.h"
#include "engine/store/prefs_key_text.h"
#include "engine/store/progress_store.h"

namespace engine {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

constexpr const char* kUsage =
    "usage: salvo prefs list [--data-dir DIR]\n"
    "       salvo prefs get KEY [--data-dir DIR]\n"
    "       salvo prefs set KEY int|float VALUE [--data-dir DIR]\n"
    "       salvo prefs delete KEY [--data-dir DIR]\n"
    "--data-dir DIR may come anywhere before --; every word after -- is a word of the command.\n"
    "A KEY that starts with \" is read with the escapes \\\" \\\\ \\n \\t \\xHH, as list prints it.\n";

// Hands back the bad-usage status, so a caller can print the problem and leave in one return
// statement.
int Usage(std::ostream& err, const std::string& problem = {}) {
  if (!problem.empty()) err << "salvo prefs: " << problem << "\n";
  err << kUsage;
  return kBadUsage;
}

// Nine significant digits bring every float back to the same bits.
std::string FormatValue(const StoredValue& value) {
  if (const auto* integer = std::get_if<std::int32_t>(&value)) return std::to_string(*integer);
  // Ample: a long case such as -1.17549435e-38 takes 15 characters and the terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(std::get<float>(value)));
  return text;
}

// The whole text must be the number.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
  T parsed{};
  const char* end = text.data() + text.size();
  const auto [stop, ec] = FromChars(text.data(), end, parsed);
  // Both tests are needed: \"12x\" parses as 12 without an error, but stops before the end.
  if (ec != std::errc() || stop != end) return std::nullopt;
  return parsed;
}

// A number so close to 0 that no float but 0 is nearer. Refused rather than
// stored as 0, which would quietly lose what was asked for; numbers that have
// a nonzero nearest float (subnormals included) are stored as it.
bool Underflows(const std::string& text) {
  // The wider type tells two failures apart: 1e-60 parses as nonzero and below 1, so it is too
  // small, while 1e60 is not below 1 and is reported as not finite. Text that is no number gives
  // nothing here and counts as not finite too.
  const auto tiny = ParseWhole<long double>(text);
  return tiny && *tiny != 0 && std::fabs(*tiny) < 1;
}

std::optional<StoredValue> ParseValue(const std::string& type, const std::string& text,
                                      std::string& problem) {
  if (type == "int") {
    if (auto parsed = ParseWhole<std::int32_t>(text)) return *parsed;
    problem = "\"" + text + "\" is not a 32-bit integer";
  } else if (type == "float") {
    // A parsed infinity or NaN is refused as well, so neither can be stored from the shell.
    if (auto parsed = ParseWhole<float>(text); parsed && std::isfinite(*parsed)) return *parsed;
    problem = "\"" + text + "\" is " + (Underflows(text) ? "too small for a float: it would be stored as 0"
                                                        : "not a finite number");
  } else {
    problem = "type must be int or float, not \"" + type + "\"";
  }
  return std::nullopt;
}

// Words a well-formed command has, its own included; 0 for an unknown one.
std::size_t WordCount(const std::string& command) {
  // RunPrefsCommand compares this with the exact number of words, which is what makes its later
  // reads of args[1] to args[3] stay in range. A new command needs its count here as well as a
  // branch there.
  if (command == "list") return 1;
  if (command == "get" || command == "delete") return 2;
  if (command == "set") return 4;
  return 0;
}

struct Invocation {
  std::vector<std::string> words;
  std::filesystem::path dataDir;
};

// `--data-dir DIR` anywhere before `--`; the last one wins.
std::optional<Invocation> SplitOptions(const std::vector<std::string>& args,
                                       std::filesystem::path dataDir, std::string& problem) {
  Invocation invocation{{}, std::move(dataDir)};
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") {
      // Starts one past the `--` and copies the rest unread, so `get -- --data-dir` asks for a key
      // named --data-dir. A second `--` is an ordinary word.
      invocation.words.insert(invocation.words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              args.end());
      break;
    }
    if (args[i] != "--data-dir") {
      invocation.words.push_back(args[i]);
    } else if (i + 1 < args.size()) {
      // Takes the next argument whatever it is and skips it in the loop, so a `--` in this place
      // is the folder's name and does not end the options.
      invocation.dataDir = args[++i];
    } else {
      problem = "--data-dir needs a folder";
      return std::nullopt;
    }
  }
  return invocation;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& commandLine,
                    const std::filesystem::path& defaultDataDir, std::ostream& out,
                    std::ostream& err) {
  std::string problem;
  const auto invocation = SplitOptions(commandLine, defaultDataDir, problem);
  if (!invocation) return Usage(err, problem);
  const std::vector<std::string>& args = invocation->words;
  const std::filesystem::path& dataDir = invocation->dataDir;
  if (args.empty()) return Usage(err);
  const std::string& command = args[0];
  const std::size_t expected = WordCount(command);
  if (expected == 0) return Usage(err, "unknown command \"" + command + "\"");
  if (args.size() != expected) return Usage(err, "wrong number of arguments for " + command);

  std::optional<std::string> key;
  // The test for list comes first because list has no args[1] to read. The assignment inside the
  // condition leaves `key` set for every other command, so the later uses of *key hold a value.
  if (command != "list" && !(key = ReadKey(args[1], problem))) return Usage(err, problem);
  std::optional<StoredValue> newValue;
  if (command == "set") {
    newValue = ParseValue(args[2], args[3], problem);
    if (!newValue) return Usage(err, problem);
  }

  // Validated first, so bad usage never creates a data directory.
  const auto store = ProgressStore::Open(dataDir);
  // An in-memory store would lose an edit when the command exits and show nothing of the saved
  // data, so it counts as a failure.
  if (store->IsInMemory()) {
    err << "salvo prefs: cannot use the store in " << dataDir.string() << "\n";
    return kFailed;
  }

  if (command == "list") {
    for (const StoreEntry& entry : store->List()) {
      out << ListedKey(entry.key) << ' ' << StoredTypeName(entry.value) << ' ' << FormatValue(entry.value)
          << '\n';
    }
    return kDone;
  }
  if (command == "set") {
    // The variant's type, chosen by the word int or float, picks the setter; newValue is always
    // set here, as a failed parse has already returned.
    const bool stored = std::holds_alternative<std::int32_t>(*newValue)
                            ? store->SetInt(*key, std::get<std::int32_t>(*newValue))
                            : store->SetFloat(*key, std::get<float>(*newValue));
    if (stored) return kDone;
    err << "salvo prefs: could not write " << QuotedKey(*key) << "\n";
    return kFailed;
  }
  // Shared by get and delete, so deleting an absent key reports it and exits with 1 instead of
  // passing as done.
  const auto current = store->Get(*key);
  if (!current) {
    err << "salvo prefs: no key " << QuotedKey(*key) << "\n";
    return kFailed;
  }
  if (command == "get") {
    out << FormatValue(*current) << '\n';
    return kDone;
  }
  // Only delete gets this far, since the other commands have returned.
  if (store->Delete(*key)) return kDone;
  err << "salvo prefs: could not delete " << QuotedKey(*key) << "\n";
  return kFailed;
}

}  // namespace engine
