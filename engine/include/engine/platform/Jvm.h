// The process's one Java virtual machine, through which the game reaches its platform side: started
// in-process by the desktop host and the tests, or handed over by a platform that loaded us as a library.
#pragma once

#include <jni.h>
#include <string>
#include <vector>

namespace engine {

class Jvm {
  public:
    struct StartOptions {
        std::vector<std::string> classPath; // jar files or class folders, in order
        std::vector<std::string> vmOptions; // further "-X..." / "-D..." options
        bool checkJni = false;              // -Xcheck:jni, for tests
    };

    // Starts a JVM in this process and leaves the calling thread attached to it (that thread becomes
    // the one the platform side calls back on). Only one JVM can ever exist in a process: a second call
    // fails, as does a start after a JVM was handed over. False with a message in *error on failure.
    [[nodiscard]] static bool start(const StartOptions& options, std::string* error = nullptr);
    // A platform that loaded us as a native library hands over its JVM (from JNI_OnLoad).
    static void adopt(JavaVM* vm);

    static bool isRunning();
    static JavaVM* vm();

    // The calling thread's environment, or null when no JVM runs or the thread is not attached.
    static JNIEnv* currentEnv();
    // Attaches the calling thread (a no-op returning its environment when it is attached already);
    // null when no JVM runs or the attach failed.
    static JNIEnv* attachCurrentThread(const char* threadName = nullptr);
    // Detaches the calling thread if attachCurrentThread attached it; threads the JVM itself runs, and
    // the thread that started it, stay attached.
    static void detachCurrentThread();
};

// Keeps a worker thread attached for the life of the scope.
class JvmThreadScope {
  public:
    explicit JvmThreadScope(const char* threadName = nullptr);
    ~JvmThreadScope();
    JvmThreadScope(const JvmThreadScope&) = delete;
    JvmThreadScope& operator=(const JvmThreadScope&) = delete;
    JNIEnv* env() const { return env_; }

  private:
    JNIEnv* env_ = nullptr;
    bool owns_ = false; // attached here, so detached here
};

} // namespace engine
