// The desktop platform class (platform/java/desktop) on a real JVM, with the native entry points bound to
// recorders of this test instead of the game's bridge.
#include "JvmSanitizerOptions.h"
#include "engine/platform/JniString.h"
#include "engine/platform/Jvm.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::jni::toJavaString;
using engine::jni::toUtf8;

// Results the platform class reported, one line each ("ad 1 0", "login 1 1 {...}", "share 1", "network 1").
struct Results {
    // Guards lines and fromMainThread, since reports arrive on the platform's threads while the
    // test waits in take().
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> lines;
    bool fromMainThread = false;
    // Written once during start-up, before the natives are bound, so add() can compare against it
    // from the first report on.
    std::thread::id mainThread;

    void add(std::string line) {
        std::lock_guard lock(mutex);
        // Once set it stays set: a single report from the main thread is remembered for all later
        // tests.
        fromMainThread = fromMainThread || std::this_thread::get_id() == mainThread;
        lines.push_back(std::move(line));
        changed.notify_all();
    }
    // The first line starting with prefix, waiting for it a generous while; "" when it never came.
    std::string take(const std::string& prefix) {
        std::unique_lock lock(mutex);
        std::string found;
        // The condition is tested before the first wait, so a report that came early is found too.
        // The match is removed, so each report is taken once, and lines with other prefixes stay
        // for later calls.
        changed.wait_for(lock, std::chrono::seconds(20), [&] {
            for (auto it = lines.begin(); it != lines.end(); ++it) {
                // Searching backwards from position 0 can only match at the start, which makes
                // this a prefix test: "ad" matches "ad 1 0".
                if (it->rfind(prefix, 0) == 0) {
                    found = *it;
                    lines.erase(it);
                    return true;
                }
            }
            return false;
        });
        return found;
    }
};

// Global because the JVM calls the recorders below as plain functions, with no argument that could
// lead back to a test.
Results gResults;

void JNICALL onNetwork(JNIEnv*, jclass, jint status) {
    gResults.add("network " + std::to_string(status));
}
void JNICALL onBack(JNIEnv*, jclass) {
    gResults.add("back");
}
void JNICALL onLogin(JNIEnv* env, jclass, jint with, jboolean ok, jstring text) {
    // A jboolean is a small unsigned integer, so it prints as 0 or 1. The text is copied into a
    // C++ string here because its reference is valid only during this call.
    gResults.add("login " + std::to_string(with) + " " + std::to_string(ok) + " " +
                 toUtf8(env, text).value_or("?"));
}
void JNICALL onShare(JNIEnv*, jclass, jboolean ok) {
    gResults.add("share " + std::to_string(ok));
}
void JNICALL onAd(JNIEnv*, jclass, jboolean ok, jint reason) {
    // Success comes first and the reason second: "ad 0 3" is a failure with reason 3.
    gResults.add("ad " + std::to_string(ok) + " " + std::to_string(reason));
}

class DesktopPlatformClass : public ::testing::Test {
  protected:
    static inline fs::path dataDir;
    static inline jobject instance = nullptr;

    static void SetUpTestSuite() {
        // The start-up sits in a function-local static because a process gets only one JVM. The
        // result is kept, so if the suite is set up again nothing is started twice and a failure
        // is reported again.
        static const bool started = [] {
            // The process id keeps test programs running side by side out of each other's
            // directory; what an earlier process with the same id left there is removed next.
            dataDir = fs::temp_directory_path() / ("slicespin-desktop-platform-" + std::to_string(getpid()));
            fs::remove_all(dataDir);
            engine::Jvm::StartOptions options;
            options.classPath = {SLICE_BINARY_DIR "/java/slicespin-platform.jar"};
            // System properties are passed when the JVM starts, so every test shares these values;
            // the sign-in test expects this name and avatar back.
            options.vmOptions = {"-Dslicespin.dataDir=" + dataDir.string(), "-Dslicespin.adDelayMs=0",
                                 "-Dslicespin.accountName=Ana Lima",
                                 "-Dslicespin.avatarUrl=http://127.0.0.1:7000/static/avatar.png"};
            options.checkJni = true;
            std::string error;
            if (!engine::Jvm::start(options, &error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return false;
            }
            gResults.mainThread = std::this_thread::get_id();
            JNIEnv* env = engine::Jvm::currentEnv();
            jclass cls = env->FindClass("cpp/bridge/java/BridgeJava");
            // Each signature must agree with its recorder's parameters, as the cast to void* hides
            // a mismatch from the compiler: (IZLjava/lang/String;)V stands for the jint, jboolean
            // and jstring of onLogin. The const_casts are there because the JNI struct declares
            // its text fields as char*.
            JNINativeMethod natives[] = {
                {const_cast<char*>("networkStatusDidUpdate"), const_cast<char*>("(I)V"),
                 reinterpret_cast<void*>(&onNetwork)},
                {const_cast<char*>("backButtonDidTap"), const_cast<char*>("()V"),
                 reinterpret_cast<void*>(&onBack)},
                {const_cast<char*>("loginCallback"), const_cast<char*>("(IZLjava/lang/String;)V"),
                 reinterpret_cast<void*>(&onLogin)},
                {const_cast<char*>("shareCallback"), const_cast<char*>("(Z)V"),
                 reinterpret_cast<void*>(&onShare)},
                {const_cast<char*>("adCallback"), const_cast<char*>("(ZI)V"), reinterpret_cast<void*>(&onAd)},
            };
            // The count must equal the number of entries in natives. Either failure can leave a
            // Java exception pending, which has to be cleared before JNI is used further.
            if (cls == nullptr || env->RegisterNatives(cls, natives, 5) != 0) {
                engine::jni::clearException(env, "binding the test natives");
                return false;
            }
            jmethodID get = env->GetStaticMethodID(cls, "getInstance", "()Lcpp/bridge/java/BridgeJava;");
            jobject local = env->CallStaticObjectMethod(cls, get);
            if (engine::jni::clearException(env, "getInstance") || local == nullptr) {
                return false;
            }
            // A local reference would not outlast its frame; the global one keeps the object
            // usable across all tests.
            instance = env->NewGlobalRef(local);
            env->DeleteLocalRef(local);
            env->DeleteLocalRef(cls);
            return instance != nullptr;
        }();
        ASSERT_TRUE(started);
    }
    static void TearDownTestSuite() { fs::remove_all(dataDir); }
    // The main thread does not return into Java between tests, so without a frame for each test
    // its local references would pile up for the whole run.
    void SetUp() override { frame = std::make_unique<engine::jni::LocalFrame>(env(), 64); }
    void TearDown() override { frame.reset(); }
    std::unique_ptr<engine::jni::LocalFrame> frame; // the local references a test makes

    JNIEnv* env() { return engine::Jvm::currentEnv(); }
    jclass cls() { return env()->FindClass("cpp/bridge/java/BridgeJava"); }

    // Calls a method without arguments that returns a String. A Java exception and a text that
    // cannot be converted both give "?", so a comparison fails with something visible in the
    // message.
    std::string callString(const char* name) {
        jmethodID id = env()->GetMethodID(cls(), name, "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env()->CallObjectMethod(instance, id));
        if (engine::jni::clearException(env(), name)) {
            return "?";
        }
        return toUtf8(env(), text).value_or("?");
    }
    // The arguments go to Java as raw jvalues: their order and the union member filled in must
    // match the signature, because JNI converts nothing.
    void call(const char* name, const char* signature, std::vector<jvalue> args) {
        jmethodID id = env()->GetMethodID(cls(), name, signature);
        env()->CallVoidMethodA(instance, id, args.data());
        EXPECT_FALSE(engine::jni::clearException(env(), name));
    }
    static jvalue integer(int i) {
        jvalue v{};
        v.i = i;
        return v;
    }
    jvalue text(const std::string& s) {
        jvalue v{};
        // The new string is a local reference, released with the frame of the running test.
        v.l = toJavaString(env(), s);
        return v;
    }
    void writeAdOutcome(const std::string& outcome) {
        fs::create_directories(dataDir);
        // The temporary stream replaces the old content and closes at the end of the statement, so
        // the file is complete before the next showAd call.
        std::ofstream(dataDir / "ad-outcome") << outcome << "\n";
    }
};

// The names and signatures the game's bridge calls: a method the desktop class renames or retypes would
// make that call do nothing on the desktop, silently.
TEST_F(DesktopPlatformClass, OffersEveryMethodTheBridgeCalls) {
    constexpr const char* kText = "()Ljava/lang/String;";
    constexpr const char* kTakesText = "(Ljava/lang/String;)V";
    const std::pair<const char*, const char*> methods[] = {
        {"android_platform_install", "()V"},
        {"getAppName", kText},
        {"getVersion", kText},
        {"getBundleVersion", kText},
        {"getUDID", kText},
        {"getIMSI", kText},
        {"getCountryCode", kText},
        {"getLocation", kText},
        {"isVPN", "()Z"},
        {"isRoot", "()Z"},
        {"vibrate", "(F)V"},
        {"android_print", kTakesText},
        {"goApplicationMarket", kTakesText},
        {"goSetting", "()V"},
        {"goRate", "()V"},
        {"copyText", kTakesText},
        {"report", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"openUrl", kTakesText},
        {"login", "(I)V"},
        {"shareText", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"showAd", "(ILjava/lang/String;)V"},
        {"setAdUserId", kTakesText},
        {"hideBanner", kTakesText},
    };
    for (const auto& [name, signature] : methods) {
        EXPECT_NE(env()->GetMethodID(cls(), name, signature), nullptr) << name << signature;
        // A failed lookup returns null and leaves an exception pending; clearing it lets the loop
        // go on and name every missing method.
        engine::jni::clearException(env(), name);
    }
    EXPECT_NE(env()->GetStaticMethodID(cls(), "getInstance", "()Lcpp/bridge/java/BridgeJava;"), nullptr);
    engine::jni::clearException(env(), "getInstance");
}

TEST_F(DesktopPlatformClass, KeepsOneDeviceIdInTheDataDirectory) {
    std::string id = callString("getUDID");
    EXPECT_EQ(id.size(), 36u) << id;
    EXPECT_EQ(callString("getUDID"), id);
    std::ifstream file(dataDir / "device-id");
    std::string stored;
    std::getline(file, stored);
    EXPECT_EQ(stored, id);
    struct stat st {};
    ASSERT_EQ(::stat((dataDir / "device-id").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "owner only";
}

TEST_F(DesktopPlatformClass, ReportsTheNetworkOnceInstalled) {
    call("android_platform_install", "()V", {});
    EXPECT_EQ(gResults.take("network"), "network 1");
    EXPECT_EQ(callString("getAppName"), "Slice Spin");
}

TEST_F(DesktopPlatformClass, AdvertisementsCompleteAsTheOutcomeFileSays) {
    struct Case {
        const char* outcome;
        const char* result;
    };
    // "SKIP" expects the same result as "skip", so case must not matter, and an unknown word is
    // expected to count as success.
    const Case cases[] = {
        {"success", "ad 1 0"},     {"fail", "ad 0 2"}, {"skip", "ad 0 3"},
        {"unavailable", "ad 0 4"}, {"SKIP", "ad 0 3"}, {"no such outcome", "ad 1 0"},
    };
    for (const auto& c : cases) {
        writeAdOutcome(c.outcome);
        call("showAd", "(ILjava/lang/String;)V", {integer(1), text("")});
        // Taking each result before the next outcome is written keeps the rounds from mixing.
        EXPECT_EQ(gResults.take("ad"), c.result) << c.outcome;
    }
    fs::remove(dataDir / "ad-outcome");
    call("showAd", "(ILjava/lang/String;)V", {integer(3), text("Tapjoy")});
    EXPECT_EQ(gResults.take("ad"), "ad 1 0") << "no file: the property's default, success";
    EXPECT_FALSE(gResults.fromMainThread) << "results come from the platform's own thread";
}

TEST_F(DesktopPlatformClass, SignInAnswersWithALocalAccountTiedToTheDevice) {
    call("login", "(I)V", {integer(1)});
    std::string line = gResults.take("login");
    ASSERT_EQ(line.rfind("login 1 1 ", 0), 0u) << line;
    // The prefix "login 1 1 " is ten characters long, so the JSON starts at index 10. With
    // exceptions turned off, malformed text gives a discarded value, which fails the is_object
    // check.
    auto account = nlohmann::json::parse(line.substr(10), nullptr, false);
    ASSERT_TRUE(account.is_object()) << line;
    // A missing key yields the default given here, so the comparison fails instead of throwing; a
    // missing expiry reads as 0, which lies in the past.
    EXPECT_EQ(account.value("name", ""), "Ana Lima");
    EXPECT_EQ(account.value("email", ""), "ana.lima@google.localhost");
    EXPECT_EQ(account.value("avatar", ""), "http://127.0.0.1:7000/static/avatar.png");
    EXPECT_EQ(account.value("accessToken", ""), "desktop-google-" + callString("getUDID"));
    EXPECT_GT(account.value("expirationTimestamp", 0LL), static_cast<long long>(std::time(nullptr)));

    call("shareText", "(Ljava/lang/String;Ljava/lang/String;)V",
         {text("Join me"), text("http://127.0.0.1/share/u1")});
    EXPECT_EQ(gResults.take("share"), "share 1");
}

TEST_F(DesktopPlatformClass, OnlyHttpAndHttpsLinksOpen) {
    // The static check is asked directly, without going through openUrl.
    jmethodID isWebLink = env()->GetStaticMethodID(cls(), "isWebLink", "(Ljava/lang/String;)Z");
    ASSERT_NE(isWebLink, nullptr);
    struct Case {
        const char* url;
        bool opens;
    };
    // Besides other schemes, the refused links cover a missing host, a space in the host, empty
    // text and something shaped like a command-line option. The upper-case scheme must still pass.
    const Case cases[] = {
        {"https://example.org/rate", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"http:///no-host", false},
        {"", false},
        {"https://exa mple.org", false},
        {"--help", false},
    };
    for (const auto& c : cases) {
        jstring url = toJavaString(env(), c.url);
        bool opens = env()->CallStaticBooleanMethod(cls(), isWebLink, url) == JNI_TRUE;
        EXPECT_FALSE(engine::jni::clearException(env(), c.url));
        EXPECT_EQ(opens, c.opens) << c.url;
        // Freed in each round, so the number of live references does not grow with the table.
        env()->DeleteLocalRef(url);
    }
}

} // namespace
