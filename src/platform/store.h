#pragma once
// The platform's stored settings: 32-bit integers and floats under text keys,
// kept between runs. A key holds one type at a time; reading it as the other
// type gives the default, and setting it as the other type replaces it.
// Every setter is durable when it returns. Nothing here throws: failures are
// logged and reads fall back to the default.
#include <string_view>

class Prefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
};
