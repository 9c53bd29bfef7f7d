#pragma once
// How `salvo prefs` writes a key on one line and reads it back from a word.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Printable ASCII without spaces, quotes or backslashes as it is; any other
// key (the empty one included) as QuotedKey does.
std::string ListedKey(std::string_view key);

// Double-quoted with \" \\ \n \t and \xHH for the other bytes outside
// printable ASCII.
std::string QuotedKey(std::string_view key);

// A word that starts with a double quote is a quoted key; any other word is
// the key itself. Nullopt, with `problem` set, for a malformed quoted key.
std::optional<std::string> ReadKey(std::string_view word, std::string& problem);

}  // namespace engine
