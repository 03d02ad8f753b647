// Shared set-up of the server-client tests: a private writable directory and settings file, fresh
// player state, the client configuration pointed at a scripted peer, and the log lines captured.
#pragma once

#include "ScriptedPeer.h"
#include "TestKey.h"
#include "model/Player.h"
#include "model/Store.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/Server.h"

#include <engine/storage/FileUtils.h>
#include <engine/storage/SettingsStore.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

class ServerFixture : public ::testing::Test {
  protected:
    // Key generation is slow enough to do once.
    static const testkey::KeyPair& key() {
        static const testkey::KeyPair pair;
        return pair;
    }

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("server-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::FileUtils::shared().setWritablePath(dir_.string());
        engine::FileUtils::shared().setSearchPaths({std::string(SLICE_SOURCE_DIR) + "/resources/res"});
        engine::SettingsStore::shared().open((dir_ / "settings.json").string());
        Player::getPlayer()->load();
        Store::getStore()->load();
        User::getUser()->load();
        User::getUser()->idToken.clear();
        User::getUser()->invitationCode.clear();

        peer_ = std::make_unique<testpeer::ScriptedPeer>();
        pointAt(peer_->baseUrl());
        User::getUser()->publicKey = key().publicKeyBody();

        Server* server = Server::getServer();
        server->setTransportForTesting(nullptr);
        server->setResendPauseForTesting(std::chrono::milliseconds(500), std::chrono::seconds(30));
        logs_.clear();
        server->setLogObserverForTesting([this](const std::string& line) { logs_.push_back(line); });
    }

    void TearDown() override {
        Server::getServer()->setLogObserverForTesting(nullptr);
        Server::getServer()->setTransportForTesting(nullptr);
        peer_.reset();
        std::filesystem::remove_all(dir_);
    }

    // The committed defaults, then the scripted peer's address and the test key.
    void pointAt(const std::string& base) {
        ASSERT_TRUE(ClientConfig::shared().load());
        const nlohmann::json over{
            {"apiBaseUrl", base}, {"promoBaseUrl", base}, {"publicKey", key().publicKeyBody()}};
        ASSERT_TRUE(ClientConfig::shared().merge(over.dump()));
    }

    // Every persisted field of Player, User and Store, as one text.
    static std::string persistedState() {
        const Player* p = Player::getPlayer();
        const User* u = User::getUser();
        const Store* s = Store::getStore();
        std::string out;
        for (const auto& v :
             {p->diamonds, p->coins, p->level, p->wheel, u->from, s->currentWeaponIndex, s->rate}) {
            out += std::to_string(v) + "|";
        }
        for (const auto* v : {&u->name, &u->avatar, &u->email, &u->phone, &u->publicKey, &u->uid,
                              &u->inviterUid, &s->nickname, &s->currentArea}) {
            out += *v + "|";
        }
        out += std::to_string(u->expirationTime) + "|" + std::to_string(u->newcomer) +
               std::to_string(u->black) + std::to_string(s->mute) + "|" +
               std::to_string(s->lastTripleWeaponTime) + "|" + std::to_string(s->lastShowPromoTime);
        return out;
    }
    static void saveAll() {
        Player::getPlayer()->synchronize();
        User::getUser()->synchronize();
        Store::getStore()->synchronize();
    }
    // As a restart would: the settings file read again, every persisted field loaded from it.
    void reloadFromDisk() {
        engine::SettingsStore::shared().open((dir_ / "settings.json").string());
        Player::getPlayer()->load();
        User::getUser()->load();
        Store::getStore()->load();
    }

    std::filesystem::path dir_;
    std::unique_ptr<testpeer::ScriptedPeer> peer_;
    std::vector<std::string> logs_;
    static inline int counter_ = 0;
};
