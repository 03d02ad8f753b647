// The resource checker under tools/resgen (CTest runs it on the packaged resources) must also say no:
// a small resource folder built from committed files, with one fault put in at a time.
#include "CommandRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kResources = fs::path(SLICE_SOURCE_DIR) / "resources";

// SetUp builds a folder the checker accepts and keeps the manifest in memory; check() writes it
// out and runs the script. A test can thus spoil either a file on disk or manifest_, as long as it
// does so before check().
class ResourceCheckerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Removing the folder first clears leftovers and lets SetUp run again within one test,
        // since copy_file throws when its target already exists.
        root_ = fs::temp_directory_path() / ("resource-check-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const char* folder : {"texture", "audio", "font", "res"}) {
            fs::create_directories(root_ / folder);
        }
        fs::copy_file(kResources / "texture/coin.png", root_ / "texture/coin.png");
        fs::copy_file(kResources / "audio/coin.mp3", root_ / "audio/coin.mp3");
        // Two different sounds are needed, because the checker reports a sound that is the same
        // file as another.
        fs::copy_file(kResources / "audio/throw.mp3", root_ / "audio/throw.mp3");
        fs::copy_file(kResources / "font/fonts.json", root_ / "font/fonts.json");
        fs::copy_file(kResources / "res/game_style.json", root_ / "res/game_style.json");
        manifest_ = {
            {"searchPaths", {"texture", "animation", "font", "res", "audio"}},
            {"images", {{"coin.png", {{"size", {22, 22}}, {"pixels", {66, 66}}}}}},
            {"sounds", nlohmann::json::array({"coin.mp3", "throw.mp3"})},
            {"fonts", {{"mapping", "fonts.json"}, {"names", nlohmann::json::object()}}},
            {"data", {{"game_style.json", nlohmann::json::object()}}},
        };
    }
    void TearDown() override { fs::remove_all(root_); }

    CommandRun check() {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the manifest before the script reads it. Opening it also truncates the manifest of an
        // earlier run.
        std::ofstream(root_ / "manifest.json") << manifest_.dump(1);
        return runCommand("/usr/bin/python3 '" + std::string(SLICE_SOURCE_DIR) +
                          "/tools/resgen/check_manifest.py' '" + root_.string() + "'");
    }

    fs::path root_;
    nlohmann::json manifest_;
};

TEST_F(ResourceCheckerTest, AcceptsWholeFilesAndNamesEachFault) {
    // The unspoiled folder has to pass first. If it did not, a nonzero status further down would
    // say nothing about the fault put in, hence the ASSERT.
    const CommandRun good = check();
    ASSERT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("0 problem(s)"), std::string::npos) << good.output;

    struct Case {
        const char* what;
        // Called after SetUp has rebuilt the folder. The lambdas capture by reference, so they
        // change the fixture's current manifest_ and files rather than a copy taken when the table
        // was built.
        std::function<void()> spoil;
        const char* expected; // in the report
    } cases[] = {
        {"image missing",
         [&] {
             manifest_["images"]["gone.png"] = {{"size", {10, 10}}};
         },
         "image gone.png: not found"},
        {"image of another size",
         [&] {
             manifest_["images"]["coin.png"]["pixels"] = {64, 64};
         },
         "image coin.png: manifest says [64, 64] pixels"},
        {"image below twice its design size",
         [&] {
             // A design size of 40 x 40 asks for at least 80 x 80 pixels and the image has 66 x
             // 66; the accepted manifest says 22 x 22, for which 44 x 44 would do.
             manifest_["images"]["coin.png"]["size"] = {40, 40};
         },
         "less than twice its design size"},
        {"sound cut short", [&] { fs::resize_file(root_ / "audio/throw.mp3", 1000); },
         "sound throw.mp3: not a whole MPEG audio stream"},
        {"sound that is not audio", [&] { std::ofstream(root_ / "audio/coin.mp3") << "not a sound"; },
         "sound coin.mp3: not a whole MPEG audio stream (no frame header at byte 0)"},
        {"the same sound twice",
         [&] {
             // SetUp has already put a throw.mp3 here, so without overwrite_existing the copy
             // would throw.
             fs::copy_file(root_ / "audio/coin.mp3", root_ / "audio/throw.mp3",
                           fs::copy_options::overwrite_existing);
         },
         "sound throw.mp3: the same file as coin.mp3"},
        {"sound missing", [&] { manifest_["sounds"].push_back("gone.mp3"); }, "sound gone.mp3: not found"},
        {"data not JSON", [&] { std::ofstream(root_ / "res/game_style.json") << "[[61],"; },
         "data game_style.json: not JSON"},
        {"font name without a mapping", [&] { manifest_["fonts"]["names"]["Nowhere.ttf"] = "/nowhere.ttf"; },
         "fonts: no mapping for Nowhere.ttf"},
    };
    for (const Case& c : cases) {
        // Rebuilds the folder and the manifest, which undoes the fault of the previous case.
        // Without it faults would add up and a report could not be tied to one of them.
        SetUp();
        c.spoil();
        const CommandRun run = check();
        EXPECT_EQ(run.status, 1) << c.what << "\n" << run.output;
        // Status 1 alone could come from some other fault, so the report must also name the file
        // and the reason.
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << "\n" << run.output;
    }
}

} // namespace
