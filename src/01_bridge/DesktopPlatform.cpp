#include "bridge/DesktopPlatform.h"

#include "bridge/Bridge.h"
#include "engine/base/Log.h"
#include "engine/platform/Jvm.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace qn {

std::string DesktopPlatform::defaultJarPath() {
#ifdef SLICE_PLATFORM_JAR_PATH
    return SLICE_PLATFORM_JAR_PATH;
#else
    return "java/slicespin-platform.jar";
#endif
}

std::vector<std::string> DesktopPlatform::vmOptions(const Options& options, const char* environment) {
    std::vector<std::string> result;
    if (!options.dataDir.empty()) {
        result.push_back("-Dslicespin.dataDir=" + options.dataDir);
    }
    for (const auto& [name, value] : options.properties) {
        result.push_back("-D" + name + "=" + value);
    }
    if (environment != nullptr) {
        std::istringstream words(environment);
        std::string word;
        while (words >> word) {
            if (word.rfind("-Dslicespin.", 0) == 0) {
                result.push_back(word);
            } else {
                engine::logWarning("SLICESPIN_PLATFORM_OPTIONS: ignored " + word +
                                   " (only -Dslicespin.* is taken)");
            }
        }
    }
    return result;
}

bool DesktopPlatform::start(const Options& options, std::string* error) {
    std::string jar = options.jarPath.empty() ? defaultJarPath() : options.jarPath;
    bool started = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(jar, ec)) {
        if (error != nullptr) {
            *error = "desktop platform jar not found: " + jar;
        }
    } else {
        engine::Jvm::StartOptions jvm;
        jvm.classPath = {jar};
        // The platform side keeps little: a small heap that is collected early keeps the process's
        // memory flat over a long session, where the default heap (a quarter of the machine) lets
        // garbage pile up for hundreds of megabytes before the first collection.
        jvm.vmOptions = {"-Xms8m", "-Xmx64m"};
        for (std::string& option : vmOptions(options, std::getenv("SLICESPIN_PLATFORM_OPTIONS"))) {
            jvm.vmOptions.push_back(std::move(option));
        }
        started = engine::Jvm::start(jvm, error);
    }
    if (!started && error != nullptr) {
        engine::logWarning("no platform side: " + *error);
    }
    Bridge::getInstance();
    return started;
}

} // namespace qn
