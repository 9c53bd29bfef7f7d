#pragma once
#include <string_view>

#include "engine/sdk/remote_fetch.h"

namespace engine {

// A fetched reply's body as values: it must be a JSON object, each member a
// value (JSON strings unquoted, anything else as JSON text). A failure says
// why, without naming where the body came from.
FetchOutcome ParseRemoteBody(std::string_view body);

}  // namespace engine
