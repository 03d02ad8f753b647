// Checks for programmer errors: a broken invariant, a call from the wrong thread. A failed check goes
// to the assertion handler, which is fatal in debug builds (the fault shows where it happens) and only
// logs in release builds, where the check answers false and the caller soft-fails (returns, skips).
//   if (!ENGINE_CHECK(index < size, "slot out of range")) { return; }
// Outside input is never checked this way: bad input is a failure value, not a programmer error.
#pragma once

namespace engine {

struct AssertionFailure {
    const char* condition;
    const char* message;
    const char* file;
    int line;
};

using AssertionHandler = void (*)(const AssertionFailure&);

// Logs the failure as an error, then aborts the process.
[[noreturn]] void fatalAssertionHandler(const AssertionFailure& failure);
// Logs the failure as an error.
void loggingAssertionHandler(const AssertionFailure& failure);
// The handler of this build: fatal without NDEBUG, logging with it.
AssertionHandler defaultAssertionHandler();
// Replaces the handler (null restores the default); returns the previous one. Safe from any thread.
AssertionHandler setAssertionHandler(AssertionHandler handler);

// Runs the handler, for ENGINE_CHECK.
void reportAssertionFailure(const char* condition, const char* message, const char* file, int line);

// The thread that runs the frame loop: the process's first thread.
bool isMainThread();

} // namespace engine

// True when `condition` holds; otherwise the handler runs and, when it returns, the value is false.
#define ENGINE_CHECK(condition, message)                                                                     \
    (static_cast<bool>(condition)                                                                            \
         ? true                                                                                              \
         : (::engine::reportAssertionFailure(#condition, message, __FILE__, __LINE__), false))

// Debug builds only: `what` (a string literal) must happen on the main thread. Release builds compile
// it away; it guards hot paths such as reference counting.
#ifdef NDEBUG
#define ENGINE_DEBUG_CHECK_MAIN_THREAD(what) static_cast<void>(0)
#else
#define ENGINE_DEBUG_CHECK_MAIN_THREAD(what)                                                                 \
    static_cast<void>(ENGINE_CHECK(::engine::isMainThread(), what " runs on the main thread only"))
#endif
