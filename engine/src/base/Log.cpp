/*
 * Drops messages below a minimum level and hands the rest to an installed sink, or to standard
 * error if there is none. The level is atomic and the sink sits behind a mutex, so both can change
 * while other threads log. All three are function-local statics, so they exist even for a call
 * made during static initialisation.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}

std::atomic<LogLevel>& minimumSlot() {
    static std::atomic<LogLevel> level{LogLevel::Debug};
    return level;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    return std::exchange(sinkSlot(), std::move(sink));
}

void setMinimumLogLevel(LogLevel level) {
    minimumSlot().store(level);
}

LogLevel minimumLogLevel() {
    return minimumSlot().load();
}

void log(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) < static_cast<int>(minimumSlot().load())) {
        return;
    }
    LogSink sink;
    {
        std::lock_guard lock(sinkMutex());
        // Copied so that the call happens outside the lock: a sink may itself log or replace the
        // sink without deadlocking.
        sink = sinkSlot();
    }
    if (sink) {
        sink(level, message);
        return;
    }
    // A string_view need not end in a null byte, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

} // namespace engine
