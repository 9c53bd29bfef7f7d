#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct HttpTarget {
  std::string origin;  // lower-case scheme, "://", host and optional port
  std::string path;    // from the first "/" (or "/"), query kept, fragment dropped
};

// Only http:// and https:// addresses with a host, an optional port 1..65535
// and no user part; nothing with spaces or control characters.
std::optional<HttpTarget> ParseHttpUrl(std::string_view url);

}  // namespace engine
