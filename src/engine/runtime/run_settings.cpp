#include "engine/runtime/run_settings.h"

#include <cmath>

#include "engine/base/content_error.h"
#include "engine/core/content/json_file.h"

namespace engine {

namespace {
const nlohmann::json& At(const SettingsLayers& settings, const std::string& dotted) {
  const nlohmann::json* node = &settings.tree();
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = dotted.find('.', start);
    node = &node->at(dotted.substr(start, dot - start));
    if (dot == std::string::npos) return *node;
    start = dot + 1;
  }
}

double Seconds(const SettingsLayers& settings, const std::string& key) {
  const double value = At(settings, key).get<double>();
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
  if (std::filesystem::exists(user_file))
    layers.Overlay(LoadJsonFile(user_file, user_file.string()), user_file.string());
  for (const auto& [key, value] : options.ads)
    layers.Set("ads." + key, value, "--ads " + key + "=" + value);
  if (options.remote_config_url)
    layers.Set("remote_config.url", *options.remote_config_url, "--remote-config-url");
  return layers;
}

AdNetworkSettings AdNetworkSettingsFrom(const SettingsLayers& settings, const RunOptions& options) {
  AdNetworkSettings ads;
  ads.fill_rate = At(settings, "ads.fill_rate").get<double>();
  if (!(ads.fill_rate >= 0.0 && ads.fill_rate <= 1.0))
    throw ContentError(settings.SourceOf("ads.fill_rate"), "ads.fill_rate", "expected a number from 0 to 1");
  ads.load_latency = Seconds(settings, "ads.load_latency");
  ads.view_length = Seconds(settings, "ads.view_length");
  ads.init_latency = Seconds(settings, "ads.init_latency");
  ads.complete_views = At(settings, "ads.complete_views").get<bool>();
  const std::string code = At(settings, "ads.fail_code").get<std::string>();
  const auto fail_code = AdErrorCodeFromName(code);
  if (!fail_code) throw ContentError(settings.SourceOf("ads.fail_code"), "ads.fail_code", "no error code '" + code + "'");
  ads.fail_code = *fail_code;
  ads.seed = options.seed;
  ads.offline = options.offline;
  return ads;
}

RemoteConfigSettings RemoteConfigSettingsFrom(const SettingsLayers& settings, const RunOptions& options) {
  RemoteConfigSettings remote;
  remote.url = At(settings, "remote_config.url").get<std::string>();
  remote.timeout_seconds = Seconds(settings, "remote_config.timeout");
  if (remote.timeout_seconds > 5.0)
    throw ContentError(settings.SourceOf("remote_config.timeout"), "remote_config.timeout", "at most 5 seconds");
  const std::string status = At(settings, "remote_config.dependency_status").get<std::string>();
  bool known = false;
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

}  // namespace engine
