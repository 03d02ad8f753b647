/*
 * Checks FileUtils against real files: names are resolved through search paths, contents read
 * back, folders created, and files replaced atomically. SetUp lays out a small tree under the
 * temporary directory, makes that directory the resource root and sets five search folders, so
 * relative names in the tests start from there. Results are confirmed independently with stat,
 * read() and entries() instead of by asking FileUtils again. The write-fault hook is static and so
 * outlives a single FileUtils object; the test that sets it clears it before going on to its real
 * file-system failures.
 */
#include "StorageFixture.h"

#include <sys/stat.h>

namespace {

using engine::FileUtils;

class FileUtilsTest : public StorageTest {
  protected:
    // StorageTest::SetUp() has to run first, because it creates dir, which write(), file() and
    // setResourceRoot() build on.
    void SetUp() override {
        StorageTest::SetUp();
        // The same name in two folders, one name only in the later folder.
        write("texture/shared.png", "from texture");
        write("res/shared.png", "from res");
        write("res/game_style.json", "{\"a\":1}");
        // The explicit length 3 is needed because the literal starts with a zero byte; without it
        // the string would be empty.
        write("audio/throw.mp3", std::string("\x00\x01\xff", 3));
        // A directory with a file-like name, so that a lookup which tests for existence alone
        // would wrongly find it.
        std::filesystem::create_directories(file("font/folder.ttf"));
        files.setResourceRoot(dir);
        // "animation" is never created here, so a search such as the one for missing.png also has
        // to pass over a folder that does not exist.
        files.setSearchPaths({"texture", "animation", "font", "res", "audio"});
    }
    FileUtils files;
};

TEST_F(FileUtilsTest, ResolvesThroughTheSearchPathsInOrder) {
    struct Case {
        std::string name;
        std::string expected; // relative to the test directory; "" for none
    } cases[] = {
        {"shared.png", "texture/shared.png"}, // the first folder wins
        {"game_style.json", "res/game_style.json"},
        {"throw.mp3", "audio/throw.mp3"},
        {"missing.png", ""},
        {"folder.ttf", ""}, // a directory is not a file
        {"", ""},
    };
    for (const auto& c : cases) {
        // An empty expectation stays empty instead of becoming dir + "/", since a failed lookup
        // returns "". Otherwise "res/game_style.json" becomes dir + "/res/game_style.json".
        std::string expected = c.expected.empty() ? "" : dir + "/" + c.expected;
        EXPECT_EQ(files.fullPathForFilename(c.name), expected) << c.name;
        EXPECT_EQ(files.isFileExist(c.name), !c.expected.empty()) << c.name;
    }
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAre) {
    EXPECT_EQ(files.fullPathForFilename(file("res/shared.png")), file("res/shared.png"));
    // A missing absolute name gives "" although res/shared.png and other files exist under the
    // search paths.
    EXPECT_EQ(files.fullPathForFilename(file("res/none.png")), "");
}

TEST_F(FileUtilsTest, SettingSearchPathsReplacesTheWholeList) {
    files.setSearchPaths({"res"});
    EXPECT_EQ(files.searchPaths(), std::vector<std::string>{"res"});
    EXPECT_EQ(files.fullPathForFilename("shared.png"), file("res/shared.png"));
    // audio/throw.mp3 is still on disk; it is no longer found because "audio" left the list, which
    // shows that the call replaces and does not append.
    EXPECT_FALSE(files.isFileExist("throw.mp3"));
    // An absolute search path ignores the root.
    files.setSearchPaths({file("audio")});
    EXPECT_EQ(files.fullPathForFilename("throw.mp3"), file("audio/throw.mp3"));
    // No list at all: names resolve against the root.
    files.setSearchPaths({});
    EXPECT_EQ(files.fullPathForFilename("res/shared.png"), file("res/shared.png"));
}

TEST_F(FileUtilsTest, ReadsTextAndBinaryBytes) {
    EXPECT_EQ(files.readText("shared.png"), "from texture");
    auto bytes = files.readBytes("throw.mp3");
    ASSERT_TRUE(bytes.has_value());
    // The leading zero and the 0xff byte must both come back, so reading may neither stop at a
    // zero byte nor treat the content as text.
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{0x00, 0x01, 0xff}));
    EXPECT_FALSE(files.readText("missing.png").has_value());
    EXPECT_FALSE(files.readBytes("folder.ttf").has_value());
    write("res/empty.txt", "");
    EXPECT_EQ(files.readText("empty.txt"), ""); // an empty file is not a missing one
    // A regular file whose read fails (EIO here) is nothing read; the stream's throw stays inside.
    EXPECT_FALSE(files.readBytes("/proc/self/mem").has_value());
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASeparator) {
    files.setWritablePath(file("data/nested"));
    EXPECT_EQ(files.writablePath(), file("data/nested/"));
    EXPECT_TRUE(std::filesystem::is_directory(file("data/nested")));
    // A path that already ends with a separator must not get a second one.
    files.setWritablePath(file("second/"));
    EXPECT_EQ(files.writablePath(), file("second/"));
}

TEST_F(FileUtilsTest, CreatesDirectoriesWithParentsOwnerOnly) {
    EXPECT_TRUE(files.createDirectory(file("a/b/c")));
    EXPECT_TRUE(std::filesystem::is_directory(file("a/b/c")));
    // Each level is checked, not just the last, because the missing parents are created by the
    // same call. The mask 0777 drops the file-type bits that st_mode also carries.
    for (const char* made : {"a", "a/b", "a/b/c"}) {
        struct stat st {};
        ASSERT_EQ(::stat(file(made).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made; // settings and tokens live in these folders
    }
    files.setWritablePath(file("data/game"));
    struct stat st {};
    ASSERT_EQ(::stat(file("data/game").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::filesystem::create_directories(file("shared"));
    // Set explicitly because the mode that create_directories gives depends on the process umask,
    // and the check below needs exactly 0755.
    std::filesystem::permissions(file("shared"), std::filesystem::perms(0755));
    EXPECT_TRUE(files.createDirectory(file("shared/own")));
    ASSERT_EQ(::stat(file("shared").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);               // a folder that was there is left as it was
    EXPECT_TRUE(files.createDirectory(file("a/b/c"))); // already there
    write("plain", "x");
    EXPECT_FALSE(files.createDirectory(file("plain/sub"))); // a file is in the way
    EXPECT_FALSE(files.createDirectory(""));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileOwnerOnlyAndLeavesNoTemporary) {
    write("out.bin", "old");
    // Eight bytes with a zero in the middle (3 + 1 + 4): a write that took the data as a C string
    // would store just "new".
    std::string body("new\0body", 8);
    ASSERT_TRUE(files.writeBytesAtomically(file("out.bin"), body.data(), body.size()));
    EXPECT_EQ(read(file("out.bin")), body);
    struct stat st {};
    ASSERT_EQ(::stat(file("out.bin").c_str(), &st), 0);
    // The old file was made by a plain ofstream, so 0600 has to come from the atomic write and not
    // from that stream.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_TRUE(files.writeBytesAtomically(file("empty.bin"), "", 0));
    EXPECT_EQ(read(file("empty.bin")), "");
    for (const auto& name : entries()) {
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    }
}

TEST_F(FileUtilsTest, FailedAtomicWriteKeepsTheOldFileAndCleansUp) {
    using Step = FileUtils::WriteStep;
    // Each round breaks one step of the write and lets the others through, as the hook returns
    // true just for the step to fail. The old content is written afresh and the errors are
    // cleared, so every check speaks for its own round.
    for (Step failing : {Step::Create, Step::Write, Step::Sync, Step::Rename}) {
        write("out.bin", "old");
        FileUtils::setWriteFaultForTesting(
            [failing](Step step, const std::string&) { return step == failing; });
        errors.clear();
        EXPECT_FALSE(files.writeBytesAtomically(file("out.bin"), "new", 3));
        EXPECT_EQ(read(file("out.bin")), "old");
        EXPECT_FALSE(errors.empty());
        for (const auto& name : entries()) {
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        }
    }
    // With the hook cleared, the next two failures come from the file system itself: a parent
    // folder that does not exist, and a target that is an existing folder.
    FileUtils::setWriteFaultForTesting({});
    EXPECT_FALSE(files.writeBytesAtomically(file("no/such/folder/out.bin"), "x", 1));
    EXPECT_FALSE(files.writeBytesAtomically(file("res/"), "x", 1));
}

} // namespace
