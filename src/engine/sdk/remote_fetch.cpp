/*
 * Fetches the configuration with a blocking httplib GET on a detached thread and hands the outcome
 * to a callback. StartRemoteFetch makes the thread, and FetchRemoteValues checks the address, runs
 * the request under a size limit and a deadline, and passes the body to ParseRemoteBody. Problems
 * along the way come back as a failure text instead of values.
 */
#include "engine/sdk/remote_fetch.h"

#include <chrono>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include <httplib.h>

#include "engine/sdk/http_url.h"
#include "engine/sdk/remote_body.h"
#include "engine/sdk/request_deadline.h"

namespace engine {
namespace {

constexpr std::size_t kMaxReplyBytes = 1 << 20;

FetchOutcome Failed(std::string why) { return FetchOutcome{std::nullopt, std::move(why)}; }

// The query may carry a key: leave it out of log lines.
std::string Printable(const HttpTarget& target) {
  // Without a "?" find returns npos and substr keeps the whole path.
  return target.origin + target.path.substr(0, target.path.find('?'));
}

std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

FetchOutcome FetchRemoteValues(const std::string& url, double timeout_seconds) {
  if (url.empty()) return Failed("no address is configured");
  const std::optional<HttpTarget> target = ParseHttpUrl(url);
  if (!target) return Failed("the address is not an http:// or https:// URL");
  const std::string where = " from " + Printable(*target);

  httplib::Client client(target->origin);
  if (!client.is_valid()) return Failed("cannot make a client for " + Printable(*target));
  const auto timeout = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::duration<double>(timeout_seconds));
  client.set_connection_timeout(timeout);
  client.set_read_timeout(timeout);
  client.set_write_timeout(timeout);

  std::string body;
  bool too_large = false;
  // The client's own timeouts apply to single steps, so this one moment, fixed before connecting,
  // bounds their sum.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::optional<httplib::Result> result;
  try {
    // Scoped to the try block so that the watcher is joined before the client is destroyed and
    // before the result is read.
    const RequestDeadline stop_at_deadline(client, deadline);
    result.emplace(client.Get(target->path, [&](const char* data, std::size_t size) {
      // Tested before appending, so body never grows past the limit; returning false makes httplib
      // abandon the transfer.
      too_large = body.size() + size > kMaxReplyBytes;
      if (!too_large) body.append(data, size);
      return !too_large;
    }));
  } catch (const std::system_error& error) {
    return Failed(std::string("no thread to time the request: ") + error.what());
  }
  const httplib::Result& reply = *result;
  // Comes before the general error test, because a transfer abandoned for its size also reports an
  // error.
  if (too_large) return Failed("the reply is larger than 1 MiB" + where);
  if (!reply) {
    const std::string failed = "request failed (" + httplib::to_string(reply.error()) + ")";
    // The error alone does not tell a stopped request from a broken one, so a failure at or after
    // the deadline is reported as a timeout.
    if (std::chrono::steady_clock::now() < deadline) return Failed(failed + where);
    return Failed(failed + ": timed out after " + SecondsText(timeout_seconds) + " s" + where);
  }
  if (reply->status != 200) return Failed("HTTP status " + std::to_string(reply->status) + where);

  FetchOutcome outcome = ParseRemoteBody(body);
  if (!outcome.values) outcome.failure += where;
  return outcome;
}

void StartRemoteFetch(const RemoteConfigSettings& settings, std::function<void(FetchOutcome)> done) {
  try {
    // Settings and callback are copied because the detached thread may outlive the caller; copying
    // done also leaves it usable in the catch below, which calls it on the caller's thread.
    std::thread([settings, done]() {
      if (settings.offline) done(FetchOutcome{std::nullopt, "the device is offline"});
      else done(FetchRemoteValues(settings.url, settings.timeout_seconds));
    }).detach();
  } catch (const std::system_error& error) {
    done({std::nullopt, std::string("no thread: ") + error.what()});
  }
}

}  // namespace engine
