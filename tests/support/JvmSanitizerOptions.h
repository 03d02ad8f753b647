// Include in exactly one source file of each test program that starts a JVM.
//
// The JVM uses SIGSEGV, SIGBUS and SIGFPE for its own purposes (null checks, safepoints, stack banging):
// the sanitizers must leave those signals to it. The JVM also keeps allocations alive until the process
// ends, which the leak checker would report. Options given in ASAN_OPTIONS / LSAN_OPTIONS still win.
#pragma once

extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\nleak:libnet."
           "so\n";
}

// Under ThreadSanitizer: the JVM's own threads share its data without the locks TSan can see (its
// attach listener closes a socket another of its threads bound); those reports are about the JDK.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libjvm.so\n";
}
