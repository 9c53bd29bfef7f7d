/*
 * Turns a reply body into a flat map of key to text, or into a failure giving the reason and,
 * where known, the position of the syntax error.
 */
#include "engine/sdk/remote_body.h"

#include <nlohmann/json.hpp>

#include "engine/base/json_text.h"

namespace engine {

FetchOutcome ParseRemoteBody(std::string_view body) {
  const ParsedJson parsed = ParseJson(body);
  if (!parsed) {
    const std::string at = parsed.offset ? " at " + LineAndColumn(body, *parsed.offset) : "";
    return FetchOutcome{std::nullopt, "the reply is not JSON (" + parsed.fault + at + ")"};
  }
  const nlohmann::json& document = parsed.value;
  if (!document.is_object()) return FetchOutcome{std::nullopt, "the reply is not a JSON object"};

  RemoteValues values;
  // Nested members are not flattened: {"a": [1, 2]} stores "[1,2]" under "a".
  for (const auto& [key, value] : document.items())
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return FetchOutcome{std::move(values), {}};
}

}  // namespace engine
