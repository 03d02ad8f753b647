#include "model/User.h"

#include "engine/storage/SettingsStore.h"
#include "model/SettingsKey.h"

#include <cmath>
#include <ctime>

User* User::getUser() {
    static User* user = new User();
    return user;
}

User::User() {
    load();
}

void User::load() {
    auto& s = engine::SettingsStore::shared();
    from = s.getInt(settingsKey("from"), -1);
    name = s.getString(settingsKey("name"));
    avatar = s.getString(settingsKey("avatar"));
    email = s.getString(settingsKey("email"));
    phone = s.getString(settingsKey("phone"));
    const double expiry = s.getDouble(settingsKey("expirationTime"), -1.0);
    // A stored value outside the 64-bit range (a damaged or edited file) reads as the default.
    expirationTime = std::isfinite(expiry) && std::fabs(expiry) < 9.2e18 ? static_cast<int64_t>(expiry) : -1;
    publicKey = s.getString(settingsKey("publicKey"));
    uid = s.getString(settingsKey("uid"));
    inviterUid = s.getString(settingsKey("inviterUid"));
    newcomer = s.getBool(settingsKey("newcomer"), false);
    black = s.getBool(settingsKey("black"), false);
    const std::string tokenKey = settingsKey("idToken");
    if (s.has(tokenKey)) {
        s.remove(tokenKey);
        s.flush();
    }
}

void User::synchronize() {
    auto& s = engine::SettingsStore::shared();
    s.setInt(settingsKey("from"), from);
    s.setString(settingsKey("name"), name);
    s.setString(settingsKey("avatar"), avatar);
    s.setString(settingsKey("email"), email);
    // idToken: the provider's sign-in secret is not persisted (see the header).
    s.setString(settingsKey("phone"), phone);
    s.setDouble(settingsKey("expirationTime"), static_cast<double>(expirationTime));
    s.setString(settingsKey("publicKey"), publicKey);
    s.setString(settingsKey("uid"), uid);
    s.setString(settingsKey("inviterUid"), inviterUid);
    s.setBool(settingsKey("newcomer"), newcomer);
    s.setBool(settingsKey("black"), black);
    s.flush(); // a failure is logged by the store; the fields stay in memory for the next flush
}

bool User::isExpired(uint64_t nowSeconds) const {
    return nowSeconds > static_cast<uint64_t>(expirationTime) - 300u;
}

bool User::isExpired() const {
    return isExpired(static_cast<uint64_t>(std::time(nullptr)));
}

bool User::hasInviter() const {
    std::size_t characters = 0;
    for (const char c : inviterUid) {
        // Every byte but a UTF-8 continuation byte (10xxxxxx) starts a character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters >= 2) {
            return true;
        }
    }
    return false;
}
