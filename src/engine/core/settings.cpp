/*
 * Holds one JSON tree of settings in the current Services and looks up values by dotted path; it
 * is an empty object until Install runs.
 */
#include "engine/core/settings.h"

#include "engine/base/services.h"

namespace engine {
namespace {
struct SettingsTree {
  nlohmann::json tree = nlohmann::json::object();
};
nlohmann::json& TheTree() { return Services::Current().Get<SettingsTree>().tree; }
}  // namespace

void Settings::Install(nlohmann::json tree) { TheTree() = std::move(tree); }

const nlohmann::json& Settings::Tree() { return TheTree(); }

// Descends one part per pass: "ads.fill_rate" looks up "ads", then "fill_rate" inside it. An empty
// key gives the whole tree.
const nlohmann::json* Settings::Find(std::string_view dotted_key) {
  const nlohmann::json* node = &TheTree();
  while (!dotted_key.empty()) {
    const std::size_t dot = dotted_key.find('.');
    const std::string part(dotted_key.substr(0, dot));
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
    dotted_key = dot == std::string_view::npos ? std::string_view{} : dotted_key.substr(dot + 1);
  }
  return node;
}

}  // namespace engine
