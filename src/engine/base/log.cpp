/*
 * Each log line, whether it comes from the Log calls or straight from WriteLog, goes to the one
 * process-wide sink when one is set and otherwise to stderr as "[level] text".
 */
#include <cstdio>
#include <string>

#include "engine/base/log_sink.h"
#include "platform/log.h"

namespace engine {
namespace {
// Built on first use, so a line logged by another file's static constructor already finds it; it
// starts empty, which means stderr.
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void WriteLog(LogLevel level, std::string_view line) {
  if (Sink()) {
    Sink()(level, line);
    return;
  }
  // A string_view need not end in a null, so the length is passed as the precision, which printf
  // wants as an int.
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
}

}  // namespace engine

void Log::Info(std::string_view line) { engine::WriteLog(engine::LogLevel::Info, line); }
void Log::Warning(std::string_view line) { engine::WriteLog(engine::LogLevel::Warning, line); }
void Log::Error(std::string_view line) { engine::WriteLog(engine::LogLevel::Error, line); }
