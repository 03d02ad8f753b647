// The HTTP client is driven from the main thread; a send from another thread fails the debug check.
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

#ifndef NDEBUG
TEST(HttpClientThreadTest, SendOffTheMainThreadFailsTheDebugCheck) {
    EXPECT_DEATH(
        {
            engine::HttpClient client;
            std::thread([&] { client.send(nullptr); }).join();
        },
        "HttpClient::send runs on the main thread only");
}
#endif

} // namespace
