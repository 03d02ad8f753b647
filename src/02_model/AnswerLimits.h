// What the game accepts in what a server answer gives it to keep, to show or to send back: the range of
// levels that have rounds, and the length and characters of identifiers, tokens, keys, names and
// codes. An answer that breaks one is a failed answer and nothing of it is kept: a uid of a megabyte,
// saved and sent with every later login, would lock the player out for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct Area;
struct Card;
struct Invitee;
struct Message;
struct Record;
struct Redeem;
struct Weapon;
struct Wheel;

namespace answer_limits {

// The levels that have rounds: 1 to 429,496,729.
inline constexpr int64_t kFirstLevel = 1;
inline constexpr int64_t kLastLevel = 429496729;
inline bool isLevel(int64_t level) {
    return level >= kFirstLevel && level <= kLastLevel;
}

inline constexpr std::size_t kMaxIdentifier = 64; // uids, invitation codes, ids, references, codes
inline constexpr std::size_t kMaxToken = 512;     // a round's token
inline constexpr std::size_t kMaxKey = 8192;      // the server's public key, as text
inline constexpr std::size_t kMaxName = 256;      // bytes of a name shown: a player, a card, a region

// 1 to kMaxIdentifier ASCII letters, digits and "-_.:".
bool isIdentifier(std::string_view text);
// 1 to kMaxToken ASCII letters, digits and "-_.:+/=" (hex, Base64 and dotted tokens).
bool isToken(std::string_view text);
// Up to kMaxKey printable ASCII characters and line breaks.
bool isKey(std::string_view text);
// Up to kMaxName bytes of valid UTF-8 with no control character.
bool isName(std::string_view text);

// The records of lists: each identifier, code and name within its limits (an empty one stands for
// "not given" where the record allows it).
bool fits(const Area& area);
bool fits(const Card& card);
bool fits(const Invitee& invitee);
bool fits(const Message& message);
bool fits(const Record& record);
bool fits(const Redeem& redeem);
bool fits(const Weapon& weapon);
bool fits(const Wheel& wheel);

} // namespace answer_limits
