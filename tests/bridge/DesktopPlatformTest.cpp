/*
 * Checks how DesktopPlatform turns its options and an environment string into JVM arguments, and
 * which jar path it uses by default.
 */
#include "bridge/DesktopPlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopPlatform, SettingsBecomeSystemPropertiesAndTheEnvironmentAddsOnlyPlatformOnes) {
    qn::DesktopPlatform::Options options;
    options.dataDir = "/tmp/data dir";
    options.properties = {{"slicespin.ad", "skip"}};
    // The environment text is split at spaces, and its -agentlib and -Dother entries are dropped.
    // The space in dataDir stays.
    EXPECT_EQ(qn::DesktopPlatform::vmOptions(options, "-Dslicespin.login=cancel -agentlib:jdwp=x  -Dother=1"),
              (std::vector<std::string>{"-Dslicespin.dataDir=/tmp/data dir", "-Dslicespin.ad=skip",
                                        "-Dslicespin.login=cancel"}));
    EXPECT_EQ(qn::DesktopPlatform::vmOptions({}, nullptr), std::vector<std::string>{});
}

TEST(DesktopPlatform, TheBuildKnowsWhereItsJarIs) {
    EXPECT_EQ(qn::DesktopPlatform::defaultJarPath(), SLICE_BINARY_DIR "/java/slicespin-platform.jar");
}

} // namespace
