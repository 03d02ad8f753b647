// The debug tier: a failed check is fatal in debug builds and logged with a soft failure in release
// builds; reference counting is checked to stay on the main thread.
#include "engine/base/Assert.h"

#include "engine/base/Log.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Filled by recordingHandler and emptied before each test. It has no lock: a test that fails
// checks on a worker joins that thread before reading the list.
std::vector<std::string> gFailures;

// Returns instead of aborting, so the checked code carries on down its failure path. An
// out-of-range lookUp adds "index inside the table | i < values.size()".
void recordingHandler(const engine::AssertionFailure& f) {
    gFailures.push_back(std::string(f.message) + " | " + f.condition);
}

struct Counted : engine::Ref {
    bool init() { return true; }
};

class AssertTest : public ::testing::Test {
  protected:
    void SetUp() override { gFailures.clear(); }
    // Null puts the default handler back, so no test inherits the handler of the one before it.
    void TearDown() override { engine::setAssertionHandler(nullptr); }
};

// What a caller does with a failed check: it stops, and nothing after the check runs.
int lookUp(const std::vector<int>& values, std::size_t i) {
    if (!ENGINE_CHECK(i < values.size(), "index inside the table")) {
        return -1;
    }
    return values[i];
}

TEST_F(AssertTest, PassingCheckRunsNoHandler) {
    engine::setAssertionHandler(recordingHandler);
    EXPECT_EQ(lookUp({4, 5}, 1), 5);
    EXPECT_TRUE(gFailures.empty());
}

TEST_F(AssertTest, LoggingHandlerLogsAndTheCallerSoftFails) {
    std::vector<std::string> errors;
    auto previous = engine::setLogSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(m);
        }
    });
    engine::setAssertionHandler(engine::loggingAssertionHandler);
    EXPECT_EQ(lookUp({4, 5}, 7), -1);
    // The sink captures the local errors by reference, so it comes out before the ASSERT below,
    // which can leave the test early.
    engine::setLogSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("index inside the table"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("i < values.size()"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("AssertTest.cpp:"), std::string::npos) << errors[0];
}

TEST_F(AssertTest, FatalHandlerAborts) {
    engine::setAssertionHandler(engine::fatalAssertionHandler);
    // The death test runs lookUp in a child process, so the abort ends that child and its stderr
    // is matched against the text.
    EXPECT_DEATH(lookUp({}, 0), "assertion failed: index inside the table");
}

TEST_F(AssertTest, DefaultHandlerIsFatalInDebugAndLogsInRelease) {
#ifdef NDEBUG
    EXPECT_EQ(engine::defaultAssertionHandler(), &engine::loggingAssertionHandler);
    EXPECT_EQ(lookUp({}, 0), -1);
#else
    EXPECT_EQ(engine::defaultAssertionHandler(), &engine::fatalAssertionHandler);
    EXPECT_DEATH(lookUp({}, 0), "index inside the table");
#endif
    // The setter returns the handler it replaces, which is the default here because this test has
    // set none.
    EXPECT_EQ(engine::setAssertionHandler(recordingHandler), engine::defaultAssertionHandler());
}

TEST_F(AssertTest, MainThreadIsTheProcessFirstThread) {
    EXPECT_TRUE(engine::isMainThread());
    // Starts true, so false can come only from the worker's assignment.
    bool onWorker = true;
    std::thread([&] { onWorker = engine::isMainThread(); }).join();
    EXPECT_FALSE(onWorker);
}

#ifndef NDEBUG
// Creation gives a count of 1 and the two retains make 3. The worker's retain and release cancel
// out, and the release after the join leaves 2: one for createObject's autorelease, one for the
// worker's.
TEST_F(AssertTest, CountingOffTheMainThreadFailsTheDebugCheck) {
    Counted* object = engine::createObject<Counted>();
    ASSERT_NE(object, nullptr);
    engine::setAssertionHandler(recordingHandler);
    object->retain(); // on the main thread: fine; one for the worker's autorelease below
    object->retain();
    std::thread([&] {
        object->retain();
        object->release();
        object->autorelease();
    }).join();
    object->release();
    ASSERT_EQ(gFailures.size(), 3u);
    EXPECT_NE(gFailures[0].find("Ref::retain runs on the main thread only"), std::string::npos)
        << gFailures[0];
    EXPECT_NE(gFailures[1].find("Ref::release"), std::string::npos) << gFailures[1];
    EXPECT_NE(gFailures[2].find("Ref::autorelease"), std::string::npos) << gFailures[2];
    engine::AutoreleasePool::current().drain(); // both autoreleases: the object goes
    engine::setAssertionHandler(nullptr);
    Counted* other = engine::createObject<Counted>();
    // The worker's retain runs in the child process alone, so here the object keeps its single
    // creation reference and the drain below frees it.
    EXPECT_DEATH(std::thread([&] { other->retain(); }).join(), "Ref::retain runs on the main thread only");
    engine::AutoreleasePool::current().drain();
}
#endif

} // namespace
