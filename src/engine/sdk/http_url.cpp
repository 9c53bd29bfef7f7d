/*
 * Splits an http or https address into the origin to connect to and the path to request, or
 * returns nullopt. ParseHttpUrl lower-cases the scheme and cuts out the authority, which
 * ValidAuthority and ValidPort check for shape only. Whether the host exists is not looked at.
 */
#include "engine/sdk/http_url.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool ValidPort(std::string_view port) {
  // The length limit keeps std::stoi within int; "99999" gets through it and fails the range test
  // below.
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  const int value = std::stoi(std::string(port));
  return value >= 1 && value <= 65535;
}

// host, [v6 host], each with an optional ":port".
bool ValidAuthority(std::string_view authority) {
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  std::string_view after_host;
  if (authority.front() == '[') {
    const auto close = authority.find(']');
    // "[]" has its closing bracket at index 1, so close < 2 refuses an empty v6 host.
    if (close == std::string_view::npos || close < 2) return false;
    after_host = authority.substr(close + 1);
  } else {
    const auto colon = authority.find(':');
    if (colon == 0) return false;
    if (colon == std::string_view::npos) return true;
    after_host = authority.substr(colon);
  }
  if (after_host.empty()) return true;
  // A colon needs a port after it: "host:" fails because ValidPort refuses empty text.
  return after_host.front() == ':' && ValidPort(after_host.substr(1));
}

}  // namespace

std::optional<HttpTarget> ParseHttpUrl(std::string_view url) {
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
    return std::nullopt;
  const auto separator = url.find("://");
  if (separator == std::string_view::npos) return std::nullopt;
  std::string scheme(url.substr(0, separator));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return std::nullopt;

  const std::string_view rest = url.substr(separator + 3);
  // With no delimiter find_first_of returns npos, and min turns that into the whole rest.
  const auto authority_end = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string_view authority = rest.substr(0, authority_end);
  if (!ValidAuthority(authority)) return std::nullopt;

  std::string_view path = rest.substr(authority_end);
  path = path.substr(0, std::min(path.find('#'), path.size()));
  HttpTarget target{scheme + "://" + std::string(authority), std::string(path)};
  if (target.path.empty() || target.path.front() != '/') target.path.insert(0, "/");
  return target;
}

}  // namespace engine
