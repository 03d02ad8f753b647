// One weapon of the armory as the server lists it, with its position in the armory derived from its code.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

inline constexpr const char* kWeaponId = "id";
inline constexpr const char* kWeaponLevel = "type";
inline constexpr const char* kWeaponPurchasedBy = "pType";
inline constexpr const char* kWeaponPrice = "price";
inline constexpr const char* kWeaponUnlock = "unlock";
inline constexpr const char* kWeaponIndex = "weaponIndex"; // named with the others; no message carries it

struct Weapon {
    // The draw the weapon belongs to.
    enum Level : int32_t { Coin = 1, Diamond = 2 };
    // How the weapon is obtained, as the server codes it; the armory does not read it.
    enum PurchasedBy : int32_t { Unspecified = 0 };

    // The armory holds two tiers of 16 weapons.
    static constexpr int32_t kPerTier = 16;
    static constexpr int32_t kTiers = 2;
    static constexpr int32_t kCount = kPerTier * kTiers;

    std::string id;     // "tier-number"
    int32_t index = -1; // (tier - 1) * 16 + (number - 1); negative when the code is empty or unreadable
    Level level = Coin;
    PurchasedBy purchasedBy = Unspecified;
    int32_t price = 0;
    bool unlock = false;

    // Armory position of a weapon code, 0 to kCount - 1; -1 for "" and for every code that is not a
    // tier from 1 to kTiers and a number from 1 to kPerTier. Also used for the code a draw answers with.
    static int32_t indexOf(std::string_view id);

    friend void from_json(const nlohmann::json& j, Weapon& weapon);
};
