// The program starts a JVM in-process. In the sanitized debug build the JVM's own use of SIGSEGV,
// SIGBUS, SIGFPE and SIGILL (null checks, safepoints) must stay with the JVM, and what the JVM and
// the desktop session library keep until the process ends are not leaks of ours.
// ASAN_OPTIONS / LSAN_OPTIONS still win.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libjli.so\n"
           "leak:libzip.so\n"
           "leak:libnio.so\n"
           "leak:libnet.so\n"
           "leak:libdbus-1.so\n";
}
#endif
