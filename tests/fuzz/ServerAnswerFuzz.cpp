// Fuzz target: arbitrary bytes as the server's answer to every operation of the server client (and to
// the promotion request). Each operation must call back exactly once and nothing may throw or trip a
// sanitizer. The first byte picks how the rest is presented: as the whole answer, as the payload of a
// successful answer, or as the value of every key the readers look for.
#include "model/JsonRead.h"
#include "model/Player.h"
#include "model/Store.h"
#include "model/User.h"
#include "net/ClientConfig.h"
#include "net/Server.h"

#include <cstdio>
#include <cstdlib>
#include <engine/base/MainQueue.h>
#include <engine/base/Ref.h>
#include <engine/storage/FileUtils.h>
#include <engine/storage/SettingsStore.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string g_answer;

// Configures the process-wide singletons on the first input only; later inputs share the same
// transport, settings file and user.
void setUpOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Answers that carry balances save the settings each time: keep that file in memory when possible.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The process id keeps fuzz processes running side by side from sharing one settings file.
    const auto dir = base / ("server-answer-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::FileUtils::shared().setWritablePath(dir.string());
    engine::SettingsStore::shared().open((dir / "settings.json").string());
    ClientConfig::shared().load(); // the committed defaults may be absent here; the members below suffice
    if (!ClientConfig::shared().merge(
            R"({"apiBaseUrl":"http://fuzz.invalid","promoBaseUrl":"http://fuzz.invalid"})")) {
        std::fprintf(stderr, "fuzz: the client configuration did not take\n");
        std::abort();
    }
    User::getUser()->publicKey = ""; // no RSA per request: the answer handling is what is fuzzed
    Server* server = Server::getServer();
    // The completion runs before the transport returns, and success and status are fixed, so only
    // the body varies between inputs. The global lets this captureless lambda see the current
    // answer.
    server->setTransportForTesting(
        [](const Server::OutgoingRequest&, Server::TransportDone done) { done(true, 200, g_answer); });
    server->setLogObserverForTesting(nullptr);
}

// The remainder of the first byte by 3 picks the form, and the rest is pasted in without any check
// that it is JSON. For example, byte 1 followed by [5] gives {"errno":0,"data":[5]}, while byte 2
// followed by 5 gives "desc":5 and a data object in which each listed key holds 5. Empty input
// returns early, so size - 1 below cannot wrap around.
std::string present(const uint8_t* data, size_t size) {
    if (size == 0) {
        return "";
    }
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        return rest;
    case 1:
        return R"({"errno":0,"data":)" + rest + "}";
    default: {
        std::string out = R"({"errno":0,"desc":)" + rest + R"(,"data":{)";
        const char* keys[] = {"config",
                              "weapons",
                              "id",
                              "balance",
                              "rewards",
                              "num",
                              "resultType",
                              "type",
                              "value",
                              "checkIn",
                              "days",
                              "checkInBonus",
                              "diamond",
                              "level",
                              "rewardCoin",
                              "rewardDiamond",
                              "coin",
                              "areas",
                              "desc",
                              "orders",
                              "messages",
                              "inviteRecords",
                              "recentExchangeInfo",
                              "uid",
                              "inviter",
                              "firstLogin",
                              "black",
                              "pubKey",
                              "adImage"};
        for (const char* key : keys) {
            out += std::string("\"") + key + "\":" + rest + ",";
        }
        // Each pair ends in a comma; the last one becomes the brace that closes data, and the
        // return adds the brace of the whole answer.
        out.back() = '}';
        return out + "}";
    }
    }
}

// Counts one call; a second call of the same completion is a fault.
struct Once {
    // Points into the entry point's array, so copies of a completion still share one count.
    int* calls;
    void operator()() const {
        if (++*calls > 1) {
            std::fprintf(stderr, "a completion ran twice\n");
            std::abort();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUpOnce();
    g_answer = present(data, size);
    // The promotion answer is a bare document.
    const std::string promo(reinterpret_cast<const char*>(data), size);

    Server* s = Server::getServer();
    // Replaces whatever list an earlier input left, so each run starts from the same 32 default
    // weapons.
    Store::getStore()->weapons.assign(32, Weapon{});
    // Must equal the number of once() calls below, since it sizes the array they count into; raise
    // it together with any added operation.
    constexpr int kOperations = 26;
    int calls[kOperations] = {};
    int n = 0;
    // Slots are handed out in call order, so the index in a failure message names the operation: 0
    // is loginWith, 2 is weaponList, 25 is the final post.
    auto once = [&]() { return Once{&calls[n++]}; };
    User* user = User::getUser();
    // Gives -1, 0 or 1 from the same remainder that present() uses, so a whole-answer input always
    // goes with -1. Empty input gives 0.
    user->from = data != nullptr && size > 0 ? data[0] % 3 - 1 : 0;
    s->loginWith(user, [o = once()](bool, std::string) { o(); });
    // Cleared again because the login answer can carry a pubKey, and the requests that follow
    // should go without one.
    user->publicKey = "";
    s->fetchGlobalConfig([o = once()](bool, nlohmann::json) { o(); });
    s->weaponList([o = once()](bool, std::vector<Weapon>) { o(); });
    s->getWeapon(true, 1, [o = once()](bool, int32_t) { o(); });
    s->wheelList([o = once()](bool, std::vector<Wheel>) { o(); });
    s->luckyWheel([o = once()](bool, Wheel) { o(); });
    s->checkInStatus([o = once()](bool, bool, int32_t, std::vector<int32_t>) { o(); });
    s->checkIn([o = once()](bool, int32_t) { o(); });
    s->invitationCodeCheck("code", [o = once()](bool, std::string) { o(); });
    s->roundStart(1, [o = once()](bool, std::string) { o(); });
    s->roundEnd(1, "t", 3, true, [o = once()](bool, Credit, int32_t, bool) { o(); });
    s->gameoverAd("t", [o = once()](bool, int32_t) { o(); });
    s->feedback("f", [o = once()](bool) { o(); });
    s->areaList([o = once()](bool, std::vector<Area>) { o(); });
    s->cardList("US", [o = once()](bool, std::vector<Card>) { o(); });
    s->cardExchange("e", "c", "p", [o = once()](bool, std::string, std::optional<int64_t>) { o(); });
    s->cardRecord(1, 10, [o = once()](bool, std::vector<Record>) { o(); });
    s->fetchUnreadMessageList([o = once()](bool, std::vector<Message>) { o(); });
    s->readMessages({"a", "b"}, [o = once()](bool) { o(); });
    s->addDiamond("d", 1, [o = once()](bool, CreditAnswer) { o(); });
    s->integralInfo([o = once()](bool, bool) { o(); });
    s->integralReward([o = once()](bool, int32_t) { o(); });
    s->friendList(1, 10, [o = once()](bool, std::vector<Invitee>) { o(); });
    s->redeemList(1, 10, [o = once()](bool, std::vector<Redeem>) { o(); });
    // Takes no completion and so has no slot; it only has to get through the answer without a
    // fault.
    s->report("e", "");
    // From here the transport answers with the complete input, including the byte that present()
    // strips off.
    g_answer = promo;
    s->promoInfo([o = once()](bool) { o(); });
    // The last request gets an empty body whatever the input was, so that case is covered on each
    // run.
    g_answer.clear();
    s->post("/x", true, nlohmann::json(), [o = once()](bool, nlohmann::json) { o(); });
    if (n != kOperations) {
        std::fprintf(stderr, "the harness counted %d operations, expected %d\n", n, kOperations);
        std::abort();
    }
    // A second call has already aborted inside Once, so what this loop catches is a completion
    // that never ran.
    for (int i = 0; i < kOperations; ++i) {
        if (calls[i] != 1) {
            std::fprintf(stderr, "completion %d ran %d times\n", i, calls[i]);
            std::abort();
        }
    }
    // Drained while the calls array is still alive, so a repeated completion waiting in the queue
    // still reaches its counter and aborts.
    engine::MainQueue::shared().drain();
    engine::AutoreleasePool::current().drain();
    return 0;
}
