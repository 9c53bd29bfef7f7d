#pragma once
// A line of the game's own in the JSON-lines trace (--trace). Frame, time and
// `ev` come first, then the fields in key order; nothing is written when the
// run is not traced. Every kind of line is part of the product: README.md
// lists them.
//
//   Trace::Emit("bot", {{"tap", button.path()}, {"taken", true}});
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

struct TraceField {
  std::string key;
  std::variant<std::string, bool, long long, double> value;
};

class Trace {
 public:
  static void Emit(std::string_view ev, std::initializer_list<TraceField> fields);
};
