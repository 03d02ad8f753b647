// A small client of the game API for tests, the load benchmark and scripted checks: builds real
// envelopes the way the game does (plain for sign-in, AES + RSA-wrapped key otherwise), keeps the
// uid and public key that sign-in returns. One instance per thread.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace httplib {
class Client;
}

namespace devserver {

struct EnvelopeParams;

class DevClient {
  public:
    struct Result {
        int status = -1;       // HTTP status, -1 when there was no answer
        nlohmann::json answer; // the parsed body (null when not JSON)
        int errnum() const {
            return answer.is_object() && answer.contains("errno") ? answer["errno"].get<int>() : -1;
        }
        bool ok() const { return errnum() == 0; }
        // The payload; null when the answer has none (a const lookup of a missing key is undefined).
        const nlohmann::json& data() const {
            static const nlohmann::json none;
            return answer.is_object() && answer.contains("data") ? answer["data"] : none;
        }
        std::string desc() const {
            return answer.is_object() && answer.contains("desc") ? answer["desc"].get<std::string>() : "";
        }
    };

    DevClient(const std::string& host, int port, std::string builtInKey, char filler, std::string udid);
    ~DevClient();

    // Sign-in through "/login", "/login/google" or "/login/facebook" with the plain envelope; on
    // success keeps "uid" and "pubKey".
    Result login(const std::string& path, const nlohmann::json& body);
    // A guest sign-in with the proof encrypted by the built-in key.
    Result guestLogin(const std::string& proof);
    // An encrypted request; withKey false leaves out "key" (the server derives it from "ts").
    Result post(const std::string& path, const nlohmann::json& body = nullptr, bool withKey = true);
    Result postText(const std::string& path, const std::string& text);
    Result get(const std::string& path);
    // Raw bytes of a GET (pictures).
    std::string getBytes(const std::string& path, int* status = nullptr);
    // Closes the kept-alive connection; the next request opens a new one. For a client that was
    // idle longer than the server keeps a connection, whose closing could cross the next request.
    void closeConnection();

    std::string uid;
    std::string udid;
    std::string publicKey;       // from sign-in; the built-in key until then
    int64_t clockSkewMillis = 0; // added to the request time (tests of the second boundary)

  private:
    EnvelopeParams envelopeParams() const;
    Result parse(int status, const std::string& body);
    std::unique_ptr<httplib::Client> http_;
    std::string builtInKey_;
    char filler_;
};

} // namespace devserver
