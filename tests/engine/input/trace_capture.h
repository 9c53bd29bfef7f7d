/*
 * Each line the trace emits is parsed as JSON into a vector, in order of arrival. The callback
 * captures this, so the object must stay put and copying is deleted.
 */
#pragma once
// Collects the trace's lines while it lives.
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/base/trace.h"

namespace inputtest {

class TraceCapture {
 public:
  TraceCapture() {
    engine::trace::Enable(
        [this](std::string_view line) { lines.push_back(nlohmann::json::parse(line)); }, {});
  }
  ~TraceCapture() { engine::trace::Disable(); }
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  std::vector<nlohmann::json> lines;
};

}  // namespace inputtest
