/*
 * Merges the settings layers and converts them into checked structs for the ad network, the store,
 * remote config and navigation. LoadRunSettings comes first; the other functions read its result
 * through typed helpers, which use At to find a dotted key and check its JSON kind. Range checks
 * follow in the function that knows the limits. A fault throws a ContentError with the source of
 * the value, the key and what was expected, so a struct is returned only when its checks have
 * passed.
 */
#include "engine/runtime/run_settings.h"

#include <cmath>

#include "engine/base/content_error.h"
#include "engine/core/content/json_file.h"

namespace engine {

namespace {
// The value of a key the game needs, of the kind it needs; the defaults file
// is content like any other, so a fault there is reported the same way.
const nlohmann::json& At(const SettingsLayers& settings, const std::string& dotted,
                         bool (nlohmann::json::*is_kind)() const noexcept, const char* kind) {
  // Walks the tree one dotted part at a time: for ads.fill_rate it finds ads, then fill_rate
  // inside it. An absent part, or a parent that is not an object, leaves node null and ends the
  // walk. The returned reference points into the settings tree, so it is valid only while settings
  // lives.
  const nlohmann::json* node = &settings.tree();
  std::size_t start = 0;
  while (node) {
    const std::size_t dot = dotted.find('.', start);
    // On the last part dot is npos; substr cuts the huge count this gives to the rest of the text.
    auto it = node->is_object() ? node->find(dotted.substr(start, dot - start)) : node->end();
    node = it == node->end() ? nullptr : &*it;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (!node) throw ContentError(settings.SourceOf(dotted), dotted, std::string("missing; expected ") + kind);
  if (!(node->*is_kind)()) throw ContentError(settings.SourceOf(dotted), dotted, std::string("expected ") + kind);
  return *node;
}

double Number(const SettingsLayers& s, const std::string& key) {
  return At(s, key, &nlohmann::json::is_number, "a number").get<double>();
}
bool Truth(const SettingsLayers& s, const std::string& key) {
  return At(s, key, &nlohmann::json::is_boolean, "true or false").get<bool>();
}
std::string Text(const SettingsLayers& s, const std::string& key) {
  return At(s, key, &nlohmann::json::is_string, "a text").get<std::string>();
}

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

double Seconds(const SettingsLayers& settings, const std::string& key) {
  const double value = Number(settings, key);
  // The finite test is needed as well: NaN compares false with 0 and infinity is above it, so both
  // would pass the second test alone.
  if (!std::isfinite(value) || value < 0)
    throw ContentError(settings.SourceOf(key), key, "expected seconds, 0 or more");
  return value;
}
}  // namespace

SettingsLayers LoadRunSettings(const RunOptions& options, const std::filesystem::path& content_dir,
                               const std::filesystem::path& data_dir) {
  SettingsLayers layers(LoadJsonFile(content_dir / "settings.json", "settings.json"),
                        "settings.json");
  const std::filesystem::path user_file = data_dir / "settings.json";
  // Later layers win, so this file must go on before the command line values below. The source
  // text given with a value is what an error can name, such as --ads fill_rate=0.5.
  if (std::filesystem::exists(user_file))
    layers.Overlay(LoadJsonFile(user_file, user_file.string()), user_file.string());
  for (const auto& [key, value] : options.ads)
    layers.Set("ads." + key, value, "--ads " + key + "=" + value);
  for (const auto& [key, value] : options.store)
    layers.Set("store." + key, value, "--store " + key + "=" + value);
  if (options.remote_config_url)
    layers.Set("remote_config.url", *options.remote_config_url, "--remote-config-url");
  return layers;
}

AdNetworkSettings AdNetworkSettingsFrom(const SettingsLayers& settings, const RunOptions& options) {
  AdNetworkSettings ads;
  ads.fill_rate = Number(settings, "ads.fill_rate");
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(ads.fill_rate >= 0.0 && ads.fill_rate <= 1.0))
    throw ContentError(settings.SourceOf("ads.fill_rate"), "ads.fill_rate", "expected a number from 0 to 1");
  ads.load_latency = Seconds(settings, "ads.load_latency");
  ads.view_length = Seconds(settings, "ads.view_length");
  ads.init_latency = Seconds(settings, "ads.init_latency");
  ads.view_retry_interval = Seconds(settings, "ads.view_retry_interval");
  if (ads.view_retry_interval <= 0.0)
    throw ContentError(settings.SourceOf("ads.view_retry_interval"), "ads.view_retry_interval",
                       "expected seconds, more than 0");
  ads.complete_views = Truth(settings, "ads.complete_views");
  const std::string code = Text(settings, "ads.fail_code");
  const auto fail_code = AdErrorCodeFromName(code);
  if (!fail_code) throw ContentError(settings.SourceOf("ads.fail_code"), "ads.fail_code", "no error code '" + code + "'");
  ads.fail_code = *fail_code;
  ads.seed = options.seed;
  ads.offline = options.offline;
  return ads;
}

InAppStoreSettings InAppStoreSettingsFrom(const SettingsLayers& settings) {
  InAppStoreSettings store;
  const std::string outcome = Text(settings, "store.outcome");
  const auto known = StoreOutcomeFromName(outcome);
  if (!known)
    throw ContentError(settings.SourceOf("store.outcome"), "store.outcome",
                       "no outcome '" + outcome + "'; expected ask, approve, cancel or fail");
  store.outcome = *known;
  store.latency = Seconds(settings, "store.latency");
  store.fail_reason = Text(settings, "store.fail_reason");
  if (store.fail_reason.empty())
    throw ContentError(settings.SourceOf("store.fail_reason"), "store.fail_reason", "expected a reason, not nothing");
  return store;
}

RemoteConfigSettings RemoteConfigSettingsFrom(const SettingsLayers& settings, const RunOptions& options) {
  RemoteConfigSettings remote;
  remote.url = Text(settings, "remote_config.url");
  if (!remote.url.empty() && !IsWebAddress(remote.url))
    throw ContentError(settings.SourceOf("remote_config.url"), "remote_config.url",
                       "expected an http:// or https:// address, or nothing");
  remote.timeout_seconds = Seconds(settings, "remote_config.timeout");
  // Tied to the 7 second wait for outside replies in runtime.cpp: a fetch has to give up before
  // that wait does.
  if (remote.timeout_seconds > 5.0)
    throw ContentError(settings.SourceOf("remote_config.timeout"), "remote_config.timeout", "at most 5 seconds");
  const std::string status = Text(settings, "remote_config.dependency_status");
  bool known = false;
  // Matches the text against the status names by number, which relies on the enumerators running
  // from 0 without gaps and on UnavailableOther being the last; one placed after it would be
  // reported as unknown.
  for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
    if (DependencyStatusName(static_cast<DependencyStatus>(i)) == status) {
      remote.dependency_status = static_cast<DependencyStatus>(i);
      known = true;
    }
  }
  if (!known)
    throw ContentError(settings.SourceOf("remote_config.dependency_status"), "remote_config.dependency_status",
                       "no dependency status '" + status + "'");
  remote.offline = options.offline;
  return remote;
}

NavigationSettings NavigationSettingsFrom(const SettingsLayers& settings) {
  const auto within = [&](const std::string& key, double low, double high, const char* expected) {
    const double value = Number(settings, key);
    if (!(value > low && value < high)) throw ContentError(settings.SourceOf(key), key, expected);
    return static_cast<float>(value);
  };
  NavigationSettings nav;
  nav.agent_radius = within("navigation.agent_radius", 0.0, 10.0, "expected metres, more than 0 and under 10");
  nav.agent_height = within("navigation.agent_height", 0.0, 20.0, "expected metres, more than 0 and under 20");
  // Both bounds of within are exclusive, so a low bound just under 0 lets a climb of exactly 0
  // pass. agent_height must be read before this, as it is the upper bound: with a height of 2, a
  // climb of 0.4 passes and 2 is refused.
  nav.agent_climb = within("navigation.agent_climb", -1e-9, nav.agent_height,
                           "expected metres, 0 or more and under navigation.agent_height");
  nav.agent_slope = within("navigation.agent_slope", 0.0, 90.0, "expected degrees, more than 0 and under 90");
  return nav;
}

void CheckLinks(const SettingsLayers& settings) {
  // Unlike remote_config.url, an empty link is refused, and the first bad key in this order is the
  // one reported.
  for (const char* key : {"links.rate", "links.more_games", "links.privacy"}) {
    if (!IsWebAddress(Text(settings, key)))
      throw ContentError(settings.SourceOf(key), key, "expected an http:// or https:// address");
  }
}

}  // namespace engine
