// The data-file checker under tools/gamedata (run by CTest on the committed files) must also say no:
// the committed files with one fault put in are rejected with the place of the fault, among them motions
// that can leave a fruit off the blade's path.
#include "CommandRun.h"
#include "GameDataFixture.h"

#include <functional>
#include <nlohmann/json.hpp>

namespace {

// Runs the checker as its own process and returns its exit status and output. The single quotes
// keep a path with spaces together as one shell argument.
CommandRun runChecker(const std::filesystem::path& folder) {
    return runCommand("/usr/bin/python3 '" + std::string(SLICE_SOURCE_DIR) + "/tools/gamedata/check.py' '" +
                      folder.string() + "'");
}

// Reads from the source tree and not from the test's folder, so the spoiled copies written there
// never feed back into the input. A file that cannot be opened makes the parse throw, which fails
// the test.
nlohmann::json shipped(const char* name) {
    std::ifstream in(std::string(SLICE_SOURCE_DIR) + "/resources/res/" + name);
    return nlohmann::json::parse(in);
}

class GameDataCheckerTest : public GameDataTest {};

TEST_F(GameDataCheckerTest, AcceptsTheCommittedFilesAndNamesEachFaultPutIn) {
    const nlohmann::json styles = shipped(FileCenter::kStyleFile);
    const nlohmann::json motions = shipped(FileCenter::kRotationFile);
    struct Case {
        const char* what;
        std::function<void(nlohmann::json& styles, nlohmann::json& motions)> spoil;
        const char* expected; // in the checker's report; "ok: ..." when it accepts the files
    } cases[] = {
        {"as committed", [](auto&, auto&) {}, "ok: 33 patterns"},
        {"nine groups",
         [](auto& s, auto&) {
             s[3] = nlohmann::json::array({1, 23, 45, 67, 89, 111, 5, 27, 49});
         },
         "pattern 3: 9 groups, at most 8"},
        {"slot 122", [](auto& s, auto&) { s[5][0] = nlohmann::json::array({122}); },
         "pattern 5, group 0: 122 is not a slot"},
        {"a band short", [](auto& s, auto&) { s.erase(s.size() - 1); }, "32 patterns, at least 33"},
        {"zero duration", [](auto&, auto& m) { m[2]["frames"][0]["duration"] = 0; },
         "motion 2, frame 0: \"duration\" must be a number of seconds above zero"},
        {"text mode", [](auto&, auto& m) { m[4]["mode"] = "1"; }, "motion 4: \"mode\" must be an integer"},
        {"motions short", [](auto&, auto& m) { m.erase(m.size() - 1); }, "29 motions, at least 30"},
        // A fruit must reach the blade's path within 3 s from any moment: a swing of 120° never brings
        // some fruit there; a reversal at 110° a second leaves the 3 s around it short of half a turn
        // (a window starting between frame boundaries); a steady half turn in 3 s is just enough.
        {"a narrow swing",
         [](auto&, auto& m) {
             m[2] = nlohmann::json::parse(R"({"mode":1,"frames":[{"duration":4,"rotation":120},
                                                                   {"duration":1,"rotation":0}]})");
         },
         "motion 2: in the 3 s from 3.50 s into its cycle the dish turns through only 15 degrees"},
        {"a slow reversal",
         [](auto&, auto& m) {
             m[12] = nlohmann::json::parse(R"({"mode":1,"frames":[{"duration":2,"rotation":220}]})");
         },
         "motion 12: in the 3 s from 0.50 s into its cycle the dish turns through only 165 degrees"},
        {"half a turn in 3 s",
         [](auto&, auto& m) {
             m[0] = nlohmann::json::parse(R"({"mode":0,"frames":[{"duration":6,"rotation":360}]})");
         },
         "ok: 33 patterns"},
    };
    for (const Case& c : cases) {
        nlohmann::json s = styles, m = motions;
        c.spoil(s, m);
        write(FileCenter::kStyleFile, s.dump());
        write(FileCenter::kRotationFile, m.dump());
        const CommandRun run = runChecker(dir_);
        const bool accepted = std::string(c.expected).starts_with("ok:");
        EXPECT_EQ(run.status, accepted ? 0 : 1) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.what << "\n" << run.output;
    }
    std::filesystem::remove(dir_ / FileCenter::kRotationFile);
    const CommandRun missing = runChecker(dir_);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("game_rotation.json: missing"), std::string::npos) << missing.output;
}

} // namespace
