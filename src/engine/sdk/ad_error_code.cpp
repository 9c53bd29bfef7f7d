/*
 * Maps ad error codes to names and back through one table, so a row added there serves both
 * directions.
 */
#include <array>
#include <utility>

#include "engine/sdk/ad_network_settings.h"

namespace {
constexpr std::array<std::pair<AdErrorCode, const char*>, 8> kNames{{
    {AdErrorCode::Unspecified, "Unspecified"},
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::AdLoadFailed, "AdLoadFailed"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::NoNetwork, "NoNetwork"},
    {AdErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {AdErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
}};
}  // namespace

const char* AdErrorCodeName(AdErrorCode code) {
  for (const auto& [c, name] : kNames)
    if (c == code) return name;
  // A code without a row reads the same as Unspecified itself.
  return "Unspecified";
}

std::optional<AdErrorCode> engine::AdErrorCodeFromName(std::string_view name) {
  // The match is exact, case included: "NoFill" is found, "nofill" gives nothing.
  for (const auto& [code, n] : kNames)
    if (name == n) return code;
  return std::nullopt;
}
