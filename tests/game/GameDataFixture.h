// Test scaffolding for the game-data classes: a private resource folder holding data files written by
// the test, a settings file of its own (the player's level lives there), and a clock the test sets.
#pragma once

#include "game/data/FileCenter.h"
#include "game/data/FruitLayoutGenerate.h"
#include "model/Player.h"

#include <cstdint>
#include <engine/storage/FileUtils.h>
#include <engine/storage/SettingsStore.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

class GameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("gamedata-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::SettingsStore::shared().open((dir_ / "settings.json").string());
        savedPaths_ = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({dir_.string()});
        FruitLayoutGenerate::setClock([this] { return now_; });
        savedLevel_ = Player::getPlayer()->level;
    }

    // Leaves the shared objects as another test of this program would find them.
    void TearDown() override {
        FruitLayoutGenerate::setClock({});
        Player::getPlayer()->level = savedLevel_;
        engine::FileUtils::shared().setSearchPaths(savedPaths_);
        FileCenter::getInstance()->reload();
        std::filesystem::remove_all(dir_);
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    // Writes both files and loads them; a valid one-motion file unless one is given.
    bool load(const std::string& styles,
              const std::string& motions = R"([{"mode":1,"frames":[{"duration":2,"rotation":90}]}])") {
        write(FileCenter::kStyleFile, styles);
        write(FileCenter::kRotationFile, motions);
        return FileCenter::getInstance()->reload();
    }

    // The committed data files.
    static bool loadShipped() {
        engine::FileUtils::shared().setSearchPaths({std::string(SLICE_SOURCE_DIR) + "/resources/res"});
        return FileCenter::getInstance()->reload();
    }

    void setLevel(int level) { Player::getPlayer()->level = level; }

    std::filesystem::path dir_;
    std::vector<std::string> savedPaths_;
    int64_t now_ = 0;
    int savedLevel_ = -1;
};
