/*
 * Holds the process's JavaVM and gives threads their JNIEnv. The VM comes from start, which
 * creates one, or from adopt, which takes an existing one; until then currentEnv and
 * attachCurrentThread return null. A flag per thread records who attached it, and JvmThreadScope
 * ties attaching and detaching to a block.
 */
#include "engine/platform/Jvm.h"

#include "engine/base/Log.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {

// Serialises start and adopt, so that only one of them sets the VM; readers go through the atomic
// without the lock.
std::mutex gStartMutex;
std::atomic<JavaVM*> gVm{nullptr};
// Threads attached by attachCurrentThread, which are the only ones detachCurrentThread lets go.
thread_local bool tAttachedByUs = false;

void setError(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
}

} // namespace

bool Jvm::start(const StartOptions& options, std::string* error) {
    std::lock_guard lock(gStartMutex);
    if (gVm.load() != nullptr) {
        setError(error, "a JVM runs in this process already");
        return false;
    }
    JavaVM* existing = nullptr;
    jsize count = 0;
    // Catches a VM that was created elsewhere and never adopted.
    if (JNI_GetCreatedJavaVMs(&existing, 1, &count) == JNI_OK && count > 0) {
        setError(error, "a JVM was created in this process by someone else");
        return false;
    }

    std::string classPath = "-Djava.class.path=";
    for (std::size_t i = 0; i < options.classPath.size(); ++i) {
        classPath += (i == 0 ? "" : ":") + options.classPath[i];
    }
    std::vector<std::string> texts{classPath,
                                   // The host keeps its own handling of Ctrl-C and termination.
                                   "-Xrs"};
    if (options.checkJni) {
        texts.emplace_back("-Xcheck:jni");
    }
    texts.insert(texts.end(), options.vmOptions.begin(), options.vmOptions.end());

    // The options point into the strings of texts, which must stay alive and unchanged until the
    // VM is created.
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = texts[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An unknown option makes creation fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    void* env = nullptr;
    jint rc = JNI_CreateJavaVM(&vm, &env, &args);
    if (rc != JNI_OK || vm == nullptr) {
        setError(error, "JNI_CreateJavaVM failed with code " + std::to_string(rc));
        return false;
    }
    // Creating the VM attached this thread too, but its flag stays false, so detachCurrentThread
    // leaves it attached.
    gVm.store(vm);
    logInfo("JVM started");
    return true;
}

// The first VM stays: adopting after a start or an earlier adopt changes nothing.
void Jvm::adopt(JavaVM* vm) {
    std::lock_guard lock(gStartMutex);
    if (gVm.load() == nullptr) {
        gVm.store(vm);
    }
}

bool Jvm::isRunning() {
    return gVm.load() != nullptr;
}

JavaVM* Jvm::vm() {
    return gVm.load();
}

// Null when there is no VM or this thread is not attached to it; it never attaches.
JNIEnv* Jvm::currentEnv() {
    JavaVM* vm = gVm.load();
    if (vm == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_8) != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

JNIEnv* Jvm::attachCurrentThread(const char* threadName) {
    // A thread that is already attached keeps its state, and the flag is not set for it.
    if (JNIEnv* env = currentEnv()) {
        return env;
    }
    JavaVM* vm = gVm.load();
    if (vm == nullptr) {
        return nullptr;
    }
    JavaVMAttachArgs args{};
    args.version = JNI_VERSION_1_8;
    args.name = const_cast<char*>(threadName);
    args.group = nullptr;
    void* env = nullptr;
    if (vm->AttachCurrentThread(&env, &args) != JNI_OK) {
        return nullptr;
    }
    tAttachedByUs = true;
    return static_cast<JNIEnv*>(env);
}

void Jvm::detachCurrentThread() {
    JavaVM* vm = gVm.load();
    if (vm != nullptr && tAttachedByUs) {
        vm->DetachCurrentThread();
        tAttachedByUs = false;
    }
}

JvmThreadScope::JvmThreadScope(const char* threadName) {
    // In nested scopes the inner one finds an environment here and owns nothing, so only the
    // outermost detaches.
    env_ = Jvm::currentEnv();
    if (env_ == nullptr) {
        env_ = Jvm::attachCurrentThread(threadName);
        owns_ = env_ != nullptr;
    }
}

JvmThreadScope::~JvmThreadScope() {
    if (owns_) {
        Jvm::detachCurrentThread();
    }
}

} // namespace engine
