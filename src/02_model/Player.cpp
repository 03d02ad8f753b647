#include "model/Player.h"

#include "engine/storage/SettingsStore.h"
#include "model/SettingsKey.h"

Player* Player::getPlayer() {
    static Player* player = new Player();
    return player;
}

Player::Player() {
    load();
}

void Player::load() {
    const auto& s = engine::SettingsStore::shared();
    diamonds = s.getInt(settingsKey("diamonds"), -1);
    coins = s.getInt(settingsKey("coins"), -1);
    level = s.getInt(settingsKey("level"), -1);
    wheel = s.getInt(settingsKey("wheel"), -1);
}

void Player::synchronize() {
    auto& s = engine::SettingsStore::shared();
    s.setInt(settingsKey("diamonds"), diamonds);
    s.setInt(settingsKey("coins"), coins);
    s.setInt(settingsKey("level"), level);
    s.setInt(settingsKey("wheel"), wheel);
    s.flush(); // a failure is logged by the store; the fields stay in memory for the next flush
}
