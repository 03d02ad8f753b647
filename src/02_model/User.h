// The signed-in account, kept in the settings store. The sign-in provider's token (idToken) lives in
// memory only: every start signs in again on the platform, so it is never written to disk.
#pragma once

#include <cstdint>
#include <string>

class User {
  public:
    static User* getUser();

    int32_t from = -1; // a qn::Bridge::LoginWith value; -1 = never signed in
    std::string name;
    std::string avatar;
    std::string email;
    std::string idToken; // memory only
    std::string phone;
    int64_t expirationTime = -1; // seconds since the epoch when idToken expires; stored as a double
    std::string publicKey;       // the server's key for request envelopes, from the login answer
    std::string uid;
    std::string inviterUid;
    bool newcomer = false;
    bool black = false;

    std::string invitationCode; // run time only: the uid, set at every successful login

    // True when now is later than expirationTime - 300 s, compared as unsigned 64-bit values, so the
    // default -1 never counts as expired.
    bool isExpired() const;
    bool isExpired(uint64_t nowSeconds) const;

    // True when the player entered an inviter's code: an inviterUid of at least two characters (code
    // points of its UTF-8, not bytes). The one rule the home screen and the invitation scene share.
    bool hasInviter() const;

    // Reads every persisted field back from the settings store (construction does this once) and
    // erases any sign-in token an older settings file still holds.
    void load();
    // Writes every persisted field (idToken excepted) and flushes once. A failed flush is the settings
    // store's to report; the fields stay in memory and go with the next flush.
    void synchronize();

  private:
    User();
};
