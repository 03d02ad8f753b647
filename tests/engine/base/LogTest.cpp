// The log's minimum level: what lies below it never reaches the sink, and lowering it lets all through.
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(Log, MessagesBelowTheMinimumLevelNeverReachTheSink) {
    std::vector<std::string> seen;
    engine::LogSink previous =
        engine::setLogSink([&](engine::LogLevel, std::string_view m) { seen.emplace_back(m); });
    engine::setMinimumLogLevel(engine::LogLevel::Warning);
    engine::log(engine::LogLevel::Debug, "debug");
    engine::logInfo("info");
    engine::logWarning("warning");
    engine::logError("error");
    EXPECT_EQ(seen, (std::vector<std::string>{"warning", "error"}));

    engine::setMinimumLogLevel(engine::LogLevel::Debug);
    engine::logInfo("info again");
    EXPECT_EQ(seen.back(), "info again");
    engine::setLogSink(previous);
}

} // namespace
