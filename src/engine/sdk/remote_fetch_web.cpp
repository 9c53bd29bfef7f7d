#include "engine/sdk/remote_fetch.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/sdk/http_url.h"
#include "engine/sdk/remote_body.h"

namespace engine {
namespace {

constexpr std::size_t kMaxReplyBytes = 1 << 20;

struct Request {
  std::function<void(FetchOutcome)> done;
  std::string where;  // " from ORIGIN/PATH", the query left out: it may carry a key
  double timeout_seconds = 0.0;
  double started_ms = 0.0;
};

FetchOutcome Failed(std::string why) { return FetchOutcome{std::nullopt, std::move(why)}; }

void Finish(emscripten_fetch_t* fetch, FetchOutcome outcome) {
  std::unique_ptr<Request> request(static_cast<Request*>(fetch->userData));
  emscripten_fetch_close(fetch);
  request->done(std::move(outcome));
}

void Succeeded(emscripten_fetch_t* fetch) {
  const Request& request = *static_cast<Request*>(fetch->userData);
  if (fetch->status != 200) return Finish(fetch, Failed("HTTP status " + std::to_string(fetch->status) + request.where));
  if (fetch->numBytes > kMaxReplyBytes) return Finish(fetch, Failed("the reply is larger than 1 MiB" + request.where));
  FetchOutcome outcome = ParseRemoteBody(std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes)));
  if (!outcome.values) outcome.failure += request.where;
  Finish(fetch, std::move(outcome));
}

void Errored(emscripten_fetch_t* fetch) {
  const Request& request = *static_cast<Request*>(fetch->userData);
  // A reply with an error status comes here too.
  if (fetch->status != 0) return Finish(fetch, Failed("HTTP status " + std::to_string(fetch->status) + request.where));
  std::string failed = "request failed (no reply: network error or no CORS permission)";
  if (emscripten_get_now() - request.started_ms >= request.timeout_seconds * 1000.0) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", request.timeout_seconds);
    failed += std::string(": timed out after ") + seconds + " s";
  }
  Finish(fetch, Failed(failed + request.where));
}

}  // namespace

void StartRemoteFetch(const RemoteConfigSettings& settings, std::function<void(FetchOutcome)> done) {
  if (settings.offline) return done(Failed("the device is offline"));
  if (settings.url.empty()) return done(Failed("no address is configured"));
  const std::optional<HttpTarget> target = ParseHttpUrl(settings.url);
  if (!target) return done(Failed("the address is not an http:// or https:// URL"));
  // Under node (headless tests) emscripten's fetch has no XMLHttpRequest to
  // use. Answers with no request in flight come at once: a headless run's
  // frame would otherwise wait on an event loop that never turns.
  if (!EM_ASM_INT({ return typeof XMLHttpRequest != "undefined"; }))
    return done(Failed("no fetch outside a browser page"));

  auto request = std::make_unique<Request>();
  request->done = std::move(done);
  request->where = " from " + target->origin + target->path.substr(0, target->path.find('?'));
  request->timeout_seconds = settings.timeout_seconds;
  request->started_ms = emscripten_get_now();

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // The whole request, from sending to the last byte of the reply.
  attr.timeoutMSecs = static_cast<unsigned long>(settings.timeout_seconds * 1000.0);
  attr.onsuccess = Succeeded;
  attr.onerror = Errored;
  attr.userData = request.release();
  emscripten_fetch(&attr, (target->origin + target->path).c_str());
}

}  // namespace engine
