#pragma once
// The run's settings: the content folder's defaults, overridden by the data
// folder's file, then by the command line. Keys are dotted paths ("ads.fill_rate").
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
 public:
  // Replaces the whole tree (the runtime merges the layers and validates them).
  static void Install(nlohmann::json tree);
  static const nlohmann::json& Tree();
  // Null when the key is absent.
  static const nlohmann::json* Find(std::string_view dotted_key);
};

}  // namespace engine
