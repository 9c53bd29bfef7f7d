/*
 * Holds one JSON tree that starts as the defaults and is overwritten in place by later layers.
 * Overlay walks a whole object through Merge, while Set walks one dotted key; both end in Assign,
 * which checks the kind, writes the value and records its source. Call order is precedence, since
 * the last write to a key wins. Bad input throws a ContentError naming the source it came from.
 */
#include "engine/runtime/settings_layers.h"

#include "engine/base/content_error.h"
#include "engine/base/json_text.h"

namespace engine {

namespace {
// The whole-number test has to come before the number test, because an integer passes both.
const char* KindName(const nlohmann::json& v) {
  if (v.is_boolean()) return "true or false";
  if (v.is_number_integer()) return "a whole number";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a text";
  if (v.is_object()) return "a group of settings";
  if (v.is_array()) return "a list";
  return "a value";
}

// A fractional setting also takes a whole number (1 for 0.5), but a whole-number setting refuses
// 2.5 and even 2.0.
bool SameKind(const nlohmann::json& wanted, const nlohmann::json& given) {
  if (wanted.is_number_integer()) return given.is_number_integer();
  if (wanted.is_number()) return given.is_number();
  return wanted.type() == given.type();
}
}  // namespace

SettingsLayers::SettingsLayers(nlohmann::json defaults, std::string defaults_source)
    : tree_(std::move(defaults)), defaults_source_(std::move(defaults_source)) {
  if (!tree_.is_object()) throw ContentError(defaults_source_, "", "settings are a JSON object");
}

void SettingsLayers::Overlay(const nlohmann::json& layer, const std::string& source) {
  if (!layer.is_object()) throw ContentError(source, "", "settings are a JSON object");
  Merge(tree_, layer, "", source);
}

// Descends only where both sides are groups. A list is replaced whole, and a group set against a
// plain value reaches Assign, which refuses it. Keys written before a throw stay written.
void SettingsLayers::Merge(nlohmann::json& into, const nlohmann::json& from, const std::string& prefix,
                           const std::string& source) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    auto target = into.find(it.key());
    if (target == into.end()) throw ContentError(source, key, "unknown setting");
    if (target->is_object() && it.value().is_object()) {
      Merge(*target, it.value(), key, source);
    } else {
      Assign(*target, it.value(), key, source);
    }
  }
}

void SettingsLayers::Assign(nlohmann::json& into, const nlohmann::json& value, const std::string& key,
                            const std::string& source) {
  if (!SameKind(into, value))
    throw ContentError(source, key, std::string("expected ") + KindName(into) + ", found " + Excerpt(value));
  into = value;
  sources_[key] = source;
}

void SettingsLayers::Set(const std::string& dotted_key, const std::string& text,
                         const std::string& source) {
  nlohmann::json* node = &tree_;
  std::size_t start = 0;
  while (true) {
    // For "a.b" the first pass finds the dot at 1 and takes "a"; the second starts at 2, finds no
    // dot, and substr clamps the huge count to the end, giving "b".
    const std::size_t dot = dotted_key.find('.', start);
    const std::string part = dotted_key.substr(start, dot - start);
    auto it = node->is_object() ? node->find(part) : node->end();
    // An empty part, as in "a..b" or an empty key, is refused here, as is a step below a plain
    // value.
    if (part.empty() || it == node->end()) throw ContentError(source, dotted_key, "unknown setting");
    node = &*it;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (node->is_object()) throw ContentError(source, dotted_key, "names a group of settings, not one");
  ParsedJson parsed = ParseJson(text);
  nlohmann::json value = std::move(parsed.value);
  // A text setting given 123 keeps the characters "123"; a number setting given abc becomes a
  // text, which Assign then refuses.
  if (!parsed || (node->is_string() && !value.is_string())) value = text;
  Assign(*node, value, dotted_key, source);
}

const std::string& SettingsLayers::SourceOf(const std::string& dotted_key) const {
  // Only single settings are recorded, so asking for a group's key gives the defaults' source.
  auto it = sources_.find(dotted_key);
  return it == sources_.end() ? defaults_source_ : it->second;
}

}  // namespace engine
