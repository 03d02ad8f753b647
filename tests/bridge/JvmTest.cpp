/*
 * Checks the process-wide rules of engine::Jvm: a second start fails, and a thread has a JNI
 * environment only while attached. Both tests begin with ScriptedPlatform::start, which does its
 * work once per process, so they can run in either order.
 */
#include "engine/platform/Jvm.h"

#include "ScriptedPlatform.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(Jvm, OnlyOneJvmPerProcess) {
    ASSERT_TRUE(testing_support::ScriptedPlatform::start());
    std::string error;
    EXPECT_FALSE(engine::Jvm::start({}, &error));
    EXPECT_NE(error.find("already"), std::string::npos) << error;
    EXPECT_NE(engine::Jvm::currentEnv(), nullptr) << "the starting thread stays attached";
}

TEST(Jvm, WorkerThreadsHaveAnEnvironmentOnlyWhileAttached) {
    ASSERT_TRUE(testing_support::ScriptedPlatform::start());
    // Each flag starts at the opposite of its expected value, so a step the worker never reached
    // fails the checks.
    bool before = true, inside = false, after = true, nestedKept = false;
    std::thread worker([&] {
        before = engine::Jvm::currentEnv() != nullptr;
        {
            engine::JvmThreadScope scope("bridge-test-worker");
            inside = scope.env() != nullptr && engine::Jvm::currentEnv() == scope.env();
            {
                engine::JvmThreadScope nested; // already attached: must not detach on leaving
            }
            nestedKept = engine::Jvm::currentEnv() != nullptr;
        }
        after = engine::Jvm::currentEnv() != nullptr;
    });
    // The flags are plain variables, so they may be read only after the join.
    worker.join();
    EXPECT_FALSE(before);
    EXPECT_TRUE(inside);
    EXPECT_TRUE(nestedKept);
    EXPECT_FALSE(after);

    engine::Jvm::detachCurrentThread(); // the starting thread is not ours to detach
    EXPECT_NE(engine::Jvm::currentEnv(), nullptr);
}

} // namespace
