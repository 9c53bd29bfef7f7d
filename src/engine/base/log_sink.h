#pragma once
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };
const char* LogLevelName(LogLevel level);

// Where log lines go: the runtime sends them to stderr and the trace; tests
// may capture them. Without a sink, lines go to stderr.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);
void WriteLog(LogLevel level, std::string_view line);

}  // namespace engine
