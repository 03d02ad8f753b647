// The engine's diagnostic log. Messages go to a replaceable sink (standard error by default); the
// game routes its own lines through the platform bridge, tests capture them.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Replaces the sink; an empty function restores the default. Returns the previous sink.
LogSink setLogSink(LogSink sink);
void log(LogLevel level, std::string_view message);
// Messages below this level are dropped before they reach the sink (Debug by default: all pass). The
// desktop program raises it to Warning unless it is asked to be verbose.
void setMinimumLogLevel(LogLevel level);
LogLevel minimumLogLevel();
inline void logInfo(std::string_view m) {
    log(LogLevel::Info, m);
}
inline void logWarning(std::string_view m) {
    log(LogLevel::Warning, m);
}
inline void logError(std::string_view m) {
    log(LogLevel::Error, m);
}

} // namespace engine
