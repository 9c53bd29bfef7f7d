#pragma once
// The run's settings in layers: the content folder's defaults, the data
// folder's file, then the command line. A later layer may only set keys the
// defaults define, with a value of the same kind; every key remembers which
// layer set it, so a bad value can be reported where it was written.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class SettingsLayers {
 public:
  SettingsLayers(nlohmann::json defaults, std::string defaults_source);

  // Throws a ContentError naming `source` and the key.
  void Overlay(const nlohmann::json& layer, const std::string& source);
  // One command-line value; the text is read as JSON when it is JSON, else as text.
  void Set(const std::string& dotted_key, const std::string& text, const std::string& source);

  const nlohmann::json& tree() const { return tree_; }
  const std::string& SourceOf(const std::string& dotted_key) const;

 private:
  void Merge(nlohmann::json& into, const nlohmann::json& from, const std::string& prefix,
             const std::string& source);
  void Assign(nlohmann::json& into, const nlohmann::json& value, const std::string& key,
              const std::string& source);

  nlohmann::json tree_;
  std::string defaults_source_;
  std::map<std::string, std::string> sources_;
};

}  // namespace engine
