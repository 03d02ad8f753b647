/*
 * Keeps one shared Store and copies its persisted fields from and to the settings store. load()
 * and synchronize() have to agree on the key and type of each field, or a value would not survive
 * a restart. A changed field reaches the settings only through synchronize().
 */
#include "model/Store.h"

#include "engine/storage/SettingsStore.h"
#include "model/SettingsKey.h"

Store* Store::getStore() {
    // Built on the first call, whose constructor runs load(); later calls return the same object.
    static Store* store = new Store();
    return store;
}

Store::Store() {
    load();
}

void Store::load() {
    const auto& s = engine::SettingsStore::shared();
    mute = s.getBool(settingsKey("mute"), false);
    currentWeaponIndex = s.getInt(settingsKey("currentWeaponIndex"), 0);
    rate = s.getInt(settingsKey("rate"), 0);
    nickname = s.getString(settingsKey("nickname"));
    currentArea = s.getString(settingsKey("currentArea"));
    lastTripleWeaponTime = s.getDouble(settingsKey("lastTripleWeaponTime"), -1.0);
    lastShowPromoTime = s.getDouble(settingsKey("lastShowPromoTime"), 0.0);
}

void Store::synchronize() {
    auto& s = engine::SettingsStore::shared();
    s.setBool(settingsKey("mute"), mute);
    s.setInt(settingsKey("currentWeaponIndex"), currentWeaponIndex);
    s.setInt(settingsKey("rate"), rate);
    s.setString(settingsKey("nickname"), nickname);
    s.setString(settingsKey("currentArea"), currentArea);
    s.setDouble(settingsKey("lastTripleWeaponTime"), lastTripleWeaponTime);
    s.setDouble(settingsKey("lastShowPromoTime"), lastShowPromoTime);
    s.flush(); // a failure is logged by the store; the fields stay in memory for the next flush
}
