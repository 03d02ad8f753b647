// Loading the two data files: the committed files load; a missing, broken or misshapen file is
// reported with its name and the fault, and leaves nothing half loaded.
#include "GameDataFixture.h"

namespace {

class FileCenterTest : public GameDataTest {};

TEST_F(FileCenterTest, ShippedFilesLoadWithEveryBand) {
    ASSERT_TRUE(loadShipped()) << FileCenter::getInstance()->loadError();
    const FileCenter* files = FileCenter::getInstance();
    EXPECT_TRUE(files->loadError().empty());
    EXPECT_GE(files->styleData.size(), 33u);
    EXPECT_GE(files->rotationData.size(), 30u);
}

TEST_F(FileCenterTest, MissingOrBrokenFilesNameTheFileAndTheFault) {
    const std::string motions = R"([{"mode":0,"frames":[{"duration":1,"rotation":45}]}])";
    struct Case {
        const char* what;
        const char* styles; // null: the file is absent
        const char* rotations;
        const char* expected; // in the message
    } cases[] = {
        {"no pattern file", nullptr, motions.c_str(), "game_style.json: not found"},
        {"no motion file", "[[61]]", nullptr, "game_rotation.json: not found"},
        {"not JSON", "[[61],", motions.c_str(), "game_style.json: not valid JSON"},
        {"motions not JSON", "[[61]]", "{\"mode\":", "game_rotation.json: not valid JSON"},
        {"empty root", "[]", motions.c_str(), "game_style.json: the root must be a non-empty array"},
        {"object root", "{}", motions.c_str(), "game_style.json: the root must be"},
        {"empty pattern", "[[61], []]", motions.c_str(), "pattern 1 must be a non-empty array"},
        {"nine groups", "[[1,2,3,4,5,6,7,8,9]]", motions.c_str(), "pattern 0 has 9 groups, at most 8"},
        {"slot 0", "[[[61, 0]]]", motions.c_str(), "pattern 0, group 0: 0 is not a slot"},
        {"slot 122", "[[61, 122]]", motions.c_str(), "pattern 0, group 1: 122 is not a slot"},
        {"text slot", "[[\"61\"]]", motions.c_str(), "pattern 0, group 0: \"61\" is not a slot"},
        {"fractional slot", "[[[60.5]]]", motions.c_str(), "60.5 is not a slot"},
        {"empty group", "[[[]]]", motions.c_str(), "pattern 0, group 0 is empty"},
        {"motion root", "[[61]]", "{}", "game_rotation.json: the root must be an array"},
        {"no mode", "[[61]]", R"([{"frames":[{"duration":1,"rotation":9}]}])", "motion 0: \"mode\" must be"},
        {"no frames", "[[61]]", R"([{"mode":1,"frames":[]}])", "motion 0: \"frames\" must be a non-empty"},
        {"zero duration", "[[61]]", R"([{"mode":1,"frames":[{"duration":0,"rotation":9}]}])",
         "motion 0, frame 0: \"duration\" must be a number of seconds above zero"},
        {"negative duration", "[[61]]", R"([{"mode":0,"frames":[{"duration":-1,"rotation":9}]}])",
         "\"duration\" must be"},
        {"fractional angle", "[[61]]", R"([{"mode":0,"frames":[{"duration":1,"rotation":9.5}]}])",
         "motion 0, frame 0: \"rotation\" must be a whole number"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir_ / FileCenter::kStyleFile);
        std::filesystem::remove(dir_ / FileCenter::kRotationFile);
        if (c.styles != nullptr) {
            write(FileCenter::kStyleFile, c.styles);
        }
        if (c.rotations != nullptr) {
            write(FileCenter::kRotationFile, c.rotations);
        }
        FileCenter* files = FileCenter::getInstance();
        EXPECT_FALSE(files->reload()) << c.what;
        EXPECT_FALSE(files->isLoaded()) << c.what;
        EXPECT_NE(files->loadError().find(c.expected), std::string::npos)
            << c.what << ": " << files->loadError();
        EXPECT_EQ(files->loadError().find('\n'), std::string::npos) << c.what; // one line
        // Nothing is half loaded: a good pattern file with a bad motion file leaves both empty.
        EXPECT_TRUE(files->styleData.is_array() && files->styleData.empty()) << c.what;
        EXPECT_TRUE(files->rotationData.is_array() && files->rotationData.empty()) << c.what;
    }
}

// A slot nested thousands of levels deep used to overflow the stack while the fault message printed
// it. The loader refuses the depth; the shape check, given such a document from elsewhere, names the
// value by its kind instead of printing it.
TEST_F(FileCenterTest, DeeplyNestedFileIsRefusedWithAOneLineMessage) {
    const int depth = 200000;
    write(FileCenter::kStyleFile, "[[" + std::string(depth, '[') + "61" + std::string(depth, ']') + "]]");
    write(FileCenter::kRotationFile, "[]");
    FileCenter* files = FileCenter::getInstance();
    EXPECT_FALSE(files->reload());
    EXPECT_NE(files->loadError().find("game_style.json: not valid JSON (nested deeper than"),
              std::string::npos)
        << files->loadError();

    nlohmann::json slot = 61;
    for (int i = 0; i < depth; ++i) {
        slot = nlohmann::json::array({std::move(slot)});
    }
    const nlohmann::json styles = nlohmann::json::array({nlohmann::json::array({std::move(slot)})});
    EXPECT_EQ(FileCenter::styleFault(styles), "pattern 0, group 0: an array is not a slot from 1 to 121");
}

TEST_F(FileCenterTest, ReloadRecoversOnceTheFilesAreFixed) {
    write(FileCenter::kStyleFile, "[[61],");
    write(FileCenter::kRotationFile, "[]");
    ASSERT_FALSE(FileCenter::getInstance()->reload());
    ASSERT_TRUE(load("[[61, [1, 121]]]")) << FileCenter::getInstance()->loadError();
    EXPECT_TRUE(FileCenter::getInstance()->loadError().empty());
    EXPECT_EQ(FileCenter::getInstance()->styleData.size(), 1u);
}

} // namespace
