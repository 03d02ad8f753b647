#include "model/Weapon.h"

#include "model/JsonRead.h"

#include <cctype>
#include <charconv>

namespace {

// One "%d" of a scanf pattern: optional white space, optional sign, decimal digits. Advances `pos`
// past what it read; nullopt when nothing readable is there or the value does not fit in 32 bits.
std::optional<int32_t> scanInt(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) {
        ++pos;
    }
    std::size_t start = pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t digits = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        ++pos;
    }
    if (pos == digits) {
        pos = start;
        return std::nullopt;
    }
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data() + digits, text.data() + pos, value);
    (void)end;
    if (ec != std::errc{}) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

} // namespace

int32_t Weapon::indexOf(std::string_view id) {
    if (id.empty()) {
        return -1;
    }
    std::size_t pos = 0;
    int64_t tier = -1;
    int64_t number = -1;
    if (const auto t = scanInt(id, pos)) {
        tier = *t;
        if (pos < id.size() && id[pos] == '-') {
            ++pos;
            if (const auto n = scanInt(id, pos)) {
                number = *n;
            }
        }
    }
    // Taken literally, a part that does not read counts as -1 and the formula can still land on a real
    // armory place ("3" on 30, "1-17" on the place of "2-1"), and a third tier lands past the last
    // weapon; every code that is not tier-number inside the armory is unreadable and gives -1.
    if (tier < 1 || tier > kTiers || number < 1 || number > kPerTier) {
        return -1;
    }
    const int64_t index = (tier - 1) * kPerTier + (number - 1);
    return static_cast<int32_t>(index);
}

void from_json(const nlohmann::json& j, Weapon& weapon) {
    jsonread::readString(j, kWeaponId, weapon.id);
    weapon.index = Weapon::indexOf(weapon.id);
    int32_t v = 0;
    if (jsonread::readInt(j, kWeaponLevel, v)) {
        weapon.level = static_cast<Weapon::Level>(v);
    }
    if (jsonread::readInt(j, kWeaponPurchasedBy, v)) {
        weapon.purchasedBy = static_cast<Weapon::PurchasedBy>(v);
    }
    jsonread::readInt(j, kWeaponPrice, weapon.price);
    if (jsonread::readInt(j, kWeaponUnlock, v)) {
        weapon.unlock = v != 0;
    }
}
