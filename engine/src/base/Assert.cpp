/*
 * Sends failed checks to one process-wide handler, held in an atomic pointer so that threads can
 * swap and read it without a lock. While none is set the build decides: with NDEBUG the failure is
 * logged and execution goes on, otherwise the process aborts after logging.
 */
#include "engine/base/Assert.h"

#include "engine/base/Log.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace engine {
namespace {

std::atomic<AssertionHandler> gHandler{nullptr};

std::string describe(const AssertionFailure& f) {
    return std::string("assertion failed: ") + f.message + " (" + f.condition + ") at " + f.file + ":" +
           std::to_string(f.line);
}

} // namespace

void fatalAssertionHandler(const AssertionFailure& failure) {
    logError(describe(failure));
    std::abort();
}

void loggingAssertionHandler(const AssertionFailure& failure) {
    logError(describe(failure));
}

AssertionHandler defaultAssertionHandler() {
#ifdef NDEBUG
    return loggingAssertionHandler;
#else
    return fatalAssertionHandler;
#endif
}

// Null restores the build's default. The result is never null, so it can be passed back later to
// reinstate the earlier behaviour.
AssertionHandler setAssertionHandler(AssertionHandler handler) {
    AssertionHandler previous = gHandler.exchange(handler);
    return previous != nullptr ? previous : defaultAssertionHandler();
}

// The handler may return, as the logging one does, so execution can continue after a failed check.
void reportAssertionFailure(const char* condition, const char* message, const char* file, int line) {
    AssertionHandler handler = gHandler.load();
    (handler != nullptr ? handler : defaultAssertionHandler())({condition, message, file, line});
}

bool isMainThread() {
    // The first thread of a Linux process has the process's id as its thread id; asked once per thread.
    thread_local const bool first = ::gettid() == ::getpid();
    return first;
}

} // namespace engine
