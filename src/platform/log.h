#pragma once
// The debug log: information, warning and error lines, written verbatim.
#include <string_view>

class Log {
 public:
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
};
