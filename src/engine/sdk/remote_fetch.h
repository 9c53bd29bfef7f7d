#pragma once
// Fetching the remote configuration document. Natively a blocking request on
// a thread of its own (remote_fetch.cpp); in a browser the page's fetch
// (remote_fetch_web.cpp), under the same deadline and failure rules.
#include <functional>
#include <optional>
#include <string>

#include "engine/sdk/remote_config_store.h"
#include "engine/sdk/remote_services.h"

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

// Fetches as settings say (an offline device fails without a request) and
// calls `done` once with the outcome: natively from the fetch's thread; in a
// browser from the page's event loop, or at once when no request is made.
void StartRemoteFetch(const RemoteConfigSettings& settings, std::function<void(FetchOutcome)> done);

}  // namespace engine
