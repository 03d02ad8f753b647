// One answer of the game API: {"errno": 0, "data": ...} or a non-zero "errno" with a "desc" the
// game may show to the player.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace devserver {

enum Errno : int {
    kOk = 0,
    kMalformed = 1,      // not an envelope, or a member of the wrong type
    kUndecryptable = 2,  // "key" or "cipher" cannot be opened
    kUnknownUid = 3,     // no such player
    kDeviceMismatch = 4, // the uid signed in on another device
    kBadBody = 5,        // the body lacks a member or has the wrong shape
    kUnknownPath = 6,
    kRefused = 7,      // a game rule says no
    kNotEnough = 8,    // the balance does not cover the price
    kLimitReached = 9, // a daily or once-only allowance is used up
    kTooLarge = 11,
    kInternal = 12,
    kForbidden = 13,     // an admin call from outside loopback or a web page, another host name
    kOutsideWindow = 14, // the envelope's time stamp is too far from the server's clock
};

struct Answer {
    int code = kOk;
    nlohmann::json data;
    std::string desc;

    static Answer ok(nlohmann::json data = nlohmann::json::object()) { return {kOk, std::move(data), {}}; }
    static Answer error(int code, std::string desc) { return {code, nullptr, std::move(desc)}; }
    // A transaction that could not begin (another held the database past the wait).
    static Answer busy() { return error(kInternal, "The server is busy, please try again"); }
    bool isOk() const { return code == kOk; }
    nlohmann::json json() const {
        if (code == kOk) {
            return {{"errno", 0}, {"data", data}};
        }
        return {{"errno", code}, {"desc", desc}};
    }
    std::string text() const { return json().dump(); }
};

} // namespace devserver
