// The request envelope of the game API from both sides: the common parameters ("ts", "uid",
// "udid", "app", "version", "platform") with either the plain body under "data" (login only) or
// the AES-encrypted {"data": body} under "cipher" and its RSA-encrypted key under "key". Without
// "key" the AES key is the request time in whole seconds followed by the filler character.
#pragma once

#include "Answer.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace devserver {

class ServerKey;

struct Envelope {
    std::string ts;
    std::string uid;
    std::string udid;
    std::string app;
    std::string version;
    std::string platform;
    bool encrypted = false;
    // The bytes of "key" (empty without one). Its random padding makes every envelope's its own, so
    // two requests alike made in the same millisecond still differ, and a replay does not.
    std::string wrappedKey;
    nlohmann::json body; // the "data" member (null when the plain envelope had none)
};

struct OpenedEnvelope {
    std::optional<Envelope> envelope;
    Answer error; // set when envelope is empty
};

// The AES key the client builds for a request made at unix time `seconds`.
std::string timeKey(int64_t seconds, char filler);

// Parses and, when it carries a "cipher", decrypts one request body. Never throws.
OpenedEnvelope openEnvelope(const std::string& text, const ServerKey& key, char filler);

// The client side, for tests, the load benchmark and scripted use: builds the compact envelope
// exactly as the game does. publicKeyBody empty: no "key" member (the key follows from "ts").
struct EnvelopeParams {
    std::string uid;
    std::string udid;
    std::string app = "Slice Spin";
    std::string version = "1.0.0";
    int64_t nowMillis = 0;
    int64_t nowSeconds = 0;
};
std::string buildEnvelope(const EnvelopeParams& params, const nlohmann::json& body, bool encrypt,
                          const std::string& publicKeyBody, char filler);

} // namespace devserver
