#pragma once
#include <optional>
#include <string>

#include "engine/sdk/remote_config_store.h"

namespace engine {

struct FetchOutcome {
  std::optional<RemoteValues> values;  // set on success
  std::string failure;                 // why not, otherwise
};

// Blocking GET of a JSON object; each of its members becomes a value (JSON
// strings unquoted, anything else as JSON text). `timeout_seconds` bounds the
// whole request, from connecting to the last byte of the reply; a request
// cut off by it fails as a timeout.
FetchOutcome FetchRemoteValues(const std::string& url, double timeout_seconds);

}  // namespace engine
