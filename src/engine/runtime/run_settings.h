#pragma once
// The run's settings, read from their three layers, and the outside services'
// configurations taken from them (each value checked, naming where it was set).
#include <filesystem>

#include "engine/navigation/navigation_settings.h"
#include "engine/runtime/options.h"
#include "engine/runtime/settings_layers.h"
#include "engine/sdk/ad_network_settings.h"
#include "engine/sdk/in_app_store_settings.h"
#include "engine/sdk/remote_services.h"

namespace engine {

// content/settings.json, then DATA/settings.json if present, then the command
// line. Throws a ContentError for an unknown key or a value of the wrong kind.
SettingsLayers LoadRunSettings(const RunOptions& options, const std::filesystem::path& content_dir,
                               const std::filesystem::path& data_dir);

AdNetworkSettings AdNetworkSettingsFrom(const SettingsLayers& settings, const RunOptions& options);
InAppStoreSettings InAppStoreSettingsFrom(const SettingsLayers& settings);
RemoteConfigSettings RemoteConfigSettingsFrom(const SettingsLayers& settings, const RunOptions& options);
// The agent the navigation meshes are built for: metres and degrees.
NavigationSettings NavigationSettingsFrom(const SettingsLayers& settings);
// The main menu's outside links (links.rate, links.more_games, links.privacy):
// each an http:// or https:// address.
void CheckLinks(const SettingsLayers& settings);

}  // namespace engine
