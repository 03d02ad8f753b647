// A fresh temporary directory per test, removed afterwards, and a log capture.
#pragma once

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

// Base for tests that touch the disk. file() and write() take names relative to dir, while read()
// takes a full path. A subclass that overrides SetUp() must call this one before using them.
class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "slice-storage-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer with its
        // own terminating zero.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        ASSERT_NE(::mkdtemp(buf.data()), nullptr);
        dir = buf.data();
        // The sink captures this, so TearDown must put the previous one back before the fixture is
        // destroyed. Messages below error level are dropped.
        previousSink = engine::setLogSink([this](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(m);
            }
        });
    }
    void TearDown() override {
        // The hook is static; a test that stopped early at a failed ASSERT would otherwise leave
        // it set for later tests.
        engine::FileUtils::setWriteFaultForTesting({});
        engine::setLogSink(previousSink);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing.
        std::filesystem::remove_all(dir, ec);
    }

    std::string file(const std::string& name) const { return dir + "/" + name; }
    void write(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        // The temporary stream is closed at the end of the statement, so the content is in the
        // file before the next line of a test runs.
        std::ofstream(file(name), std::ios::binary) << content;
    }
    std::string read(const std::string& path) const {
        // A file that cannot be opened reads as "", the same as an empty one.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Names in the test directory other than `except`.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            out.push_back(e.path().filename().string());
        }
        // directory_iterator gives no fixed order; sorting lets tests compare the whole list.
        // Subfolders are listed by name but not entered.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string dir;
    std::vector<std::string> errors;
    engine::LogSink previousSink;
};
