// Invitations, the gift shop and its orders, messages, offerwall credit, feedback and events,
// the global configuration and the promotion server.
#include "GameRules.h"
#include "ServerFixture.h"

#include <httplib.h>

namespace devserver {
namespace {

using testing::ServerFixture;

// The tests here share two unequal bonuses, so an amount tells which side of an invitation was
// paid: 50 for the player who enters a code and 100 for the player who owns it.
class SocialTest : public ServerFixture {
  protected:
    void adjust(Options& o) override {
        o.inviteCodeBonus = 50;
        o.inviteBonus = 100;
    }
    // Every call makes a new client that never signs in, so the admin paths have to answer without
    // a player's session. The body is handed over as JSON text.
    DevClient::Result admin(const std::string& path, const nlohmann::json& body) {
        return client("admin")->postText(path, body.dump());
    }
};

TEST_F(SocialTest, InvitationCodePaysBothSidesOnce) {
    auto ann = player("ann");
    auto bob = player("bob");
    auto cat = player("cat");
    // The uid doubles as the invitation code, and a player's own code is refused.
    EXPECT_EQ(bob->post("/code/check", {{"code", bob->uid}}).errnum(), kRefused);
    auto bad = bob->post("/code/check", {{"code", "ZZZZZZZ"}});
    EXPECT_EQ(bad.errnum(), kRefused);
    EXPECT_EQ(bad.desc(), "Invalid invitation code");

    // Codes are read without regard to case or blanks.
    std::string typed = " " + ann->uid + " ";
    std::transform(typed.begin(), typed.end(), typed.begin(), ::tolower);
    auto ok = bob->post("/code/check", {{"code", typed}});
    ASSERT_TRUE(ok.ok()) << ok.answer.dump();
    EXPECT_EQ(ok.data()["balance"]["diamond"], 50);
    EXPECT_EQ(balance(ann->uid).second, 100);
    EXPECT_EQ(balance(bob->uid).second, 50);

    // Bob has already used Ann's code, and a player can enter one code only. Ann has entered none
    // so far, so her refusal on the next line comes from Bob being her invited friend and not from
    // that limit.
    EXPECT_EQ(bob->post("/code/check", {{"code", cat->uid}}).errnum(), kLimitReached);
    EXPECT_EQ(ann->post("/code/check", {{"code", bob->uid}}).errnum(), kRefused); // not back and forth
    ASSERT_TRUE(cat->post("/code/check", {{"code", ann->uid}}).ok());
    // The limit holds for the player who enters a code, not for its owner: two friends bring Ann 2
    // * 100.
    EXPECT_EQ(balance(ann->uid).second, 200);
    // scalar() reads integers, so the text comparison is left to SQL, which yields 1 when it
    // holds. Ann's uid fills the first placeholder and Bob's the second.
    EXPECT_EQ(scalar("SELECT inviter = ? FROM accounts WHERE uid = ?", {ann->uid, bob->uid}), 1);

    auto friends = ann->post("/inviteLog", {{"page_num", 1}, {"page_size", 20}});
    ASSERT_TRUE(friends.ok());
    const auto& list = friends.data()["inviteRecords"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["diamond"], 100);
    EXPECT_EQ(list[0]["ctime"].get<std::string>().size(), 19u); // YYYY-MM-DD HH:MM:SS
    // Pages count from 1. A page past the end is an empty list, while page 0 or a size of 1000 is
    // a malformed request.
    EXPECT_EQ(ann->post("/inviteLog", {{"page_num", 2}, {"page_size", 20}}).data()["inviteRecords"].size(),
              0u);
    EXPECT_EQ(ann->post("/inviteLog", {{"page_num", 0}, {"page_size", 20}}).errnum(), kBadBody);
    EXPECT_EQ(ann->post("/inviteLog", {{"page_num", 1}, {"page_size", 1000}}).errnum(), kBadBody);
    // Bob's one code is spent, yet he gets kBadBody and not kLimitReached: the shape of the body
    // is checked before the limit.
    EXPECT_EQ(bob->post("/code/check", {{"code", 5}}).errnum(), kBadBody);
}

TEST_F(SocialTest, ShopListsRegionsAndCardsWithPicturesItServes) {
    auto p = player("phone-1");
    auto areas = p->post("/areas");
    ASSERT_TRUE(areas.ok());
    ASSERT_FALSE(areas.data()["areas"].empty());
    EXPECT_EQ(areas.data()["areas"][0], "United States");
    auto cards = p->post("/v3/reward/list", {{"area", "United States"}});
    ASSERT_TRUE(cards.ok());
    const auto& list = cards.data()["rewards"];
    ASSERT_FALSE(list.empty());
    // The three expected brand names are six letters long, so the first six characters of a card's
    // name are enough. Comparing sets requires each brand at least once and allows no other.
    std::set<std::string> names;
    for (const auto& c : list) {
        names.insert(c["name"].get<std::string>().substr(0, 6));
        EXPECT_TRUE(c["price"].is_string() && c["diamond"].is_number_integer() &&
                    c["isHot"].is_number_integer());
        std::string url = c["imgUrl"];
        // rfind() from position 0 tests for a prefix. The picture has to come from this very
        // server, since the base URL is cut off below to get the path that getBytes() takes.
        ASSERT_EQ(url.rfind(server->apiBaseUrl() + "/static/cards/", 0), 0u) << url;
        int status = 0;
        std::string png = p->getBytes(url.substr(server->apiBaseUrl().size()), &status);
        EXPECT_EQ(status, 200);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    EXPECT_EQ(names, (std::set<std::string>{"Amazon", "Google", "Paypal"}));
    // An unknown region is a valid question with an empty answer; leaving the region out is an
    // error.
    EXPECT_TRUE(p->post("/v3/reward/list", {{"area", "Atlantis"}}).data()["rewards"].empty());
    EXPECT_EQ(p->post("/v3/reward/list", {}).errnum(), kBadBody);
    int status = 0;
    // The database and the key file lie in the data directory, and neither a path with ".." nor a
    // plain file name under /static/ may reach them.
    p->getBytes("/static/../devserver.sqlite", &status);
    EXPECT_EQ(status, 404);
    p->getBytes("/static/server_key.pem", &status);
    EXPECT_EQ(status, 404);
}

TEST_F(SocialTest, OrdersCostDiamondsAndAFailedOrderGivesThemBack) {
    auto p = player("phone-1");
    const auto* card = rules::findCard("us-amazon-5");
    ASSERT_NE(card, nullptr);
    nlohmann::json order = {{"email", "ann@example.com"}, {"id", card->id}, {"phone", "5551234"}};
    // One diamond short of the price, the nearest balance that must be refused.
    run("UPDATE accounts SET diamond = ? WHERE uid = ?", {card->diamond - 1, p->uid});
    auto poor = p->post("/reward/exchange", order);
    EXPECT_EQ(poor.errnum(), kNotEnough);
    EXPECT_EQ(poor.desc(), "Not Enough Diamonds");

    // Twice the price pays for exactly two orders, so the third attempt below finds a balance of
    // 0.
    run("UPDATE accounts SET diamond = ? WHERE uid = ?", {card->diamond * 2, p->uid});
    auto first = p->post("/reward/exchange", order);
    ASSERT_TRUE(first.ok()) << first.answer.dump();
    EXPECT_TRUE(first.data()["desc"].is_string());
    ASSERT_TRUE(p->post("/reward/exchange", order).ok());
    EXPECT_EQ(balance(p->uid).second, 0); // exactly the balance is enough
    EXPECT_EQ(p->post("/reward/exchange", order).errnum(), kNotEnough);

    const nlohmann::json bad[] = {
        {{"email", ""}, {"id", card->id}, {"phone", "1"}},
        {{"email", "no-at-sign"}, {"id", card->id}, {"phone", "1"}},
        {{"email", "a@b"}, {"id", card->id}},
        {{"email", "a@b"}, {"id", "no-such-card"}, {"phone", "1"}},
    };
    for (const auto& b : bad) {
        EXPECT_NE(p->post("/reward/exchange", b).errnum(), kOk) << b.dump();
    }

    // Two orders went through, so with one order to a page, pages 1 and 2 hold one each and page 3
    // is empty.
    auto orders = p->post("/reward/orders", {{"page_num", 1}, {"page_size", 1}});
    ASSERT_TRUE(orders.ok());
    ASSERT_EQ(orders.data()["orders"].size(), 1u);
    const auto& o = orders.data()["orders"][0];
    EXPECT_EQ(o["status"], 0);
    EXPECT_EQ(o["name"], card->name);
    EXPECT_EQ(o["diamond"], card->diamond);
    EXPECT_EQ(o["price"], "5");
    EXPECT_EQ(p->post("/reward/orders", {{"page_num", 2}, {"page_size", 1}}).data()["orders"].size(), 1u);
    EXPECT_EQ(p->post("/reward/orders", {{"page_num", 3}, {"page_size", 1}}).data()["orders"].size(), 0u);

    // The admin call moves an order on; a failure refunds once; final states stay.
    std::string rid = o["rid"];
    // Status 3 marks the order as failed and returns its price, taking the balance from 0 to
    // card->diamond. The order is then final: a second failure is refused, and so pays no second
    // refund.
    EXPECT_TRUE(admin("/admin/order", {{"rid", rid}, {"status", 3}}).ok());
    EXPECT_EQ(balance(p->uid).second, card->diamond);
    EXPECT_EQ(admin("/admin/order", {{"rid", rid}, {"status", 3}}).errnum(), kRefused);
    EXPECT_EQ(admin("/admin/order", {{"rid", rid}, {"status", 9}}).errnum(), kBadBody);
    EXPECT_EQ(balance(p->uid).second, card->diamond);
}

TEST_F(SocialTest, RecentWithdrawalsArePublicPagedAndShowNoFullUid) {
    auto p = player("phone-1");
    run("UPDATE accounts SET diamond = 100000 WHERE uid = ?", {p->uid});
    for (const char* id : {"us-paypal-5", "uk-google-10", "ca-amazon-5"}) {
        // Three orders in three regions, for pages of two and then one below.
        ASSERT_TRUE(p->post("/reward/exchange", {{"email", "a@b.c"}, {"id", id}, {"phone", "1"}}).ok());
    }
    auto page = p->get("/exchange/leaderboard?pageNum=1&pageSize=2");
    ASSERT_TRUE(page.ok()) << page.answer.dump();
    const auto& list = page.data()["recentExchangeInfo"];
    ASSERT_EQ(list.size(), 2u);
    // The price is a number in this list, while the shop and the order list give it as text.
    EXPECT_TRUE(list[0]["price"].is_number_integer());
    EXPECT_TRUE(list[0]["ctime"].is_string());
    // Here ctime is text holding seconds, unlike the formatted date in the invitation list. It is
    // compared with the server's own clock, which an option can shift, and a minute is left for a
    // slow run.
    auto ctime = std::stoll(list[0]["ctime"].get<std::string>());
    EXPECT_NEAR(static_cast<double>(ctime), static_cast<double>(server->clock().now()), 60);
    // The name may hint at the player but must not contain the whole uid, which is also the
    // invitation code.
    EXPECT_EQ(list[0]["username"].get<std::string>().find(p->uid), std::string::npos);
    EXPECT_EQ(p->get("/exchange/leaderboard?pageNum=2&pageSize=2").data()["recentExchangeInfo"].size(), 1u);
    EXPECT_EQ(p->get("/exchange/leaderboard").errnum(), kBadBody);
}

TEST_F(SocialTest, CongratulationsMessageGrantsItsDiamondsWhenReadOnce) {
    auto p = player("phone-1");
    auto q = player("phone-2");
    auto list = p->post("/message", {{"page_num", 1}, {"page_size", 100}});
    ASSERT_TRUE(list.ok());
    // A new player starts with one message waiting, and its diamonds are not granted until it is
    // read.
    ASSERT_EQ(list.data()["messages"].size(), 1u);
    const auto& m = list.data()["messages"][0];
    EXPECT_EQ(m["title"], "CONGRATULATIONS");
    EXPECT_TRUE(m["id"].is_string() && m["type"].is_number_integer());

    // Someone else's id and an empty list change nothing.
    EXPECT_EQ(q->post("/message/read", {{"id", m["id"]}}).data()["diamond"], 0);
    EXPECT_EQ(p->post("/message/read", {{"id", ""}}).data()["diamond"], 0);
    // An id that does not exist is passed over and does not spoil the rest of the list.
    auto read = p->post("/message/read", {{"id", m["id"].get<std::string>() + ",99999"}});
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.data()["diamond"], rules::kWelcomeDiamonds);
    // The second read answers the same number and not twice as much, so the grant is not repeated.
    EXPECT_EQ(p->post("/message/read", {{"id", m["id"]}}).data()["diamond"], rules::kWelcomeDiamonds);
    EXPECT_TRUE(p->post("/message", {{"page_num", 1}, {"page_size", 100}}).data()["messages"].empty());
    // An entirely empty text was accepted above, but an empty item between commas or after the
    // last one is malformed.
    EXPECT_EQ(p->post("/message/read", {{"id", "1,,2"}}).errnum(), kBadBody);
    EXPECT_EQ(p->post("/message/read", {{"id", "1,2,"}}).errnum(), kBadBody);
}

TEST_F(SocialTest, OfferwallCreditFromTheAdminCallIsCollectedOnce) {
    auto p = player("phone-1");
    EXPECT_EQ(p->get("/integral/" + p->uid).data()["diamond"], 0);
    EXPECT_EQ(admin("/admin/offerwall", {{"uid", p->uid}, {"diamond", 30}}).errnum(), kOk);
    EXPECT_EQ(admin("/admin/offerwall", {{"uid", p->uid}, {"diamond", 12}}).errnum(), kOk);
    EXPECT_EQ(admin("/admin/offerwall", {{"uid", "NOSUCH1"}, {"diamond", 12}}).errnum(), kUnknownUid);
    EXPECT_EQ(admin("/admin/offerwall", {{"uid", p->uid}, {"diamond", -5}}).errnum(), kBadBody);
    // Credits add up while they wait, 30 + 12 = 42, and the two refused calls leave the sum alone.
    // This GET just shows it; the POST to /integral/reward collects it.
    EXPECT_EQ(p->get("/integral/" + p->uid).data()["diamond"], 42);
    EXPECT_EQ(p->get("/integral/").data()["diamond"], 0);

    auto got = p->post("/integral/reward");
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.data()["diamond"], 42);
    // Collecting empties the waiting sum, so a second call brings 0 and the balance stays at 42.
    EXPECT_EQ(p->post("/integral/reward").data()["diamond"], 0);
    EXPECT_EQ(balance(p->uid).second, 42);
}

TEST(AdminPeers, OnlyLoopbackAddressesCountAsThisMachine) {
    for (const char* a : {"127.0.0.1", "127.0.0.53", "::1", "::ffff:127.0.0.1"}) {
        EXPECT_TRUE(isLoopbackPeer(a)) << a;
    }
    // Two entries are near misses: "1270.0.0.1" would pass a prefix test for "127" without the
    // dot, and "fe80::1" ends like "::1". An empty address is not taken for this machine either.
    for (const char* a : {"10.0.0.5", "192.168.1.2", "::ffff:10.0.0.1", "", "1270.0.0.1", "fe80::1"}) {
        EXPECT_FALSE(isLoopbackPeer(a)) << a;
    }
}

TEST_F(SocialTest, TheAdminCallMakesAFriendWhoseCodeIsAccepted) {
    auto made = admin("/admin/player", nlohmann::json::object());
    ASSERT_EQ(made.errnum(), kOk);
    const std::string friendUid = made.data()["uid"];
    EXPECT_EQ(friendUid.size(), 7u);
    EXPECT_NE(admin("/admin/player", nlohmann::json::object()).data()["uid"],
              friendUid); // a new one each time
    auto p = player("phone-1");
    ASSERT_TRUE(p->post("/code/check", {{"code", friendUid}}).ok());
    // The made player is a full inviter: it owns the code that was entered, so it gets the
    // inviter's 100.
    EXPECT_EQ(balance(friendUid).second, 100);
}

TEST_F(SocialTest, FeedbackAndEventsAreStored) {
    auto p = player("phone-1");
    EXPECT_TRUE(p->post("/feedback", {{"feedback", "   "}}).ok()); // blanks are a text
    EXPECT_EQ(p->post("/feedback", {{"feedback", ""}}).errnum(), kBadBody);
    EXPECT_EQ(p->post("/feedback", {{"text", "x"}}).errnum(), kBadBody);
    // The content may be text, even empty, or an object as in the next call; the event code is
    // required.
    EXPECT_TRUE(p->post("/app/event", {{"eventCode", "GameHome"}, {"content", ""}}).ok());
    EXPECT_TRUE(p->post("/app/event", {{"eventCode", "spin"}, {"content", {{"n", 1}}}}).ok());
    EXPECT_EQ(p->post("/app/event", {{"content", "x"}}).errnum(), kBadBody);
    // The blanks are stored as sent. Trimming them would leave this count at 0.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM feedback WHERE uid = ? AND text = '   '", {p->uid}), 1);
    // Just the two accepted events are in the table; the refused one left no row.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM events WHERE uid = ?", {p->uid}), 2);
}

TEST_F(SocialTest, ConfigCarriesTheBonusesTheSpinLimitAndTheUpdateFlag) {
    auto p = player("phone-1");
    auto c = p->post("/config");
    ASSERT_TRUE(c.ok());
    const auto& k = c.data()["config"];
    // 50 and 100 are the values set in adjust(), which shows that the options reach the clients.
    // The fixtures leave the 5 alone, so it comes from the defaults of Options.
    EXPECT_EQ(k["k5"], 50);
    EXPECT_EQ(k["k6"], 100);
    EXPECT_EQ(k["k7"], 5);
    EXPECT_EQ(k["k8"]["v"], false);
    EXPECT_TRUE(k["k8"]["l"].is_string());
}

// A fixture of its own, because options have to be set before the server starts. adjust() can be
// private here, as startServer() calls it through the base class.
class ForcedUpdateTest : public ServerFixture {
    void adjust(Options& o) override {
        o.forceUpdate = true;
        o.updateUrl = "http://127.0.0.1:1/new";
    }
};

TEST_F(ForcedUpdateTest, OptionForcesTheUpdatePrompt) {
    // auto copies the value, which matters because the client and its answer are temporaries that
    // end with this statement.
    auto k = player("phone-1")->post("/config").data()["config"]["k8"];
    EXPECT_EQ(k, (nlohmann::json{{"v", true}, {"l", "http://127.0.0.1:1/new"}}));
}

TEST_F(SocialTest, SharePageShowsOnlyAPlainCode) {
    // This client never signs in: the share page has to open for someone without an account, and
    // the log line checked below shows "-" as its uid.
    auto p = client("phone-1");
    int status = 0;
    std::string page = p->getBytes("/share/ABC2345", &status);
    EXPECT_EQ(status, 200);
    EXPECT_NE(page.find("ABC2345"), std::string::npos);
    // The path is a script tag in percent encoding. The page still answers 200, but the decoded
    // tag must not appear in it.
    std::string hostile = p->getBytes("/share/%3Cscript%3Ealert(1)%3C%2Fscript%3E", &status);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(hostile.find("<script>"), std::string::npos);
    EXPECT_NE(log.str().find("GET /share/ABC2345 uid=- -> ok"), std::string::npos);
}

TEST_F(SocialTest, PromotionServerAnswersWithPicturesItServes) {
    httplib::Client promo("127.0.0.1", server->promoPort());
    auto res = promo.Get("/downloadconfig?app=Slice&platform=0&udid=u&version=1");
    // The result is empty when no connection came about, so it has to be checked before res-> is
    // used.
    ASSERT_TRUE(res);
    auto j = nlohmann::json::parse(res->body);
    // The game API wraps its answers with an error number, whereas this server sends the fields at
    // the top level.
    EXPECT_FALSE(j.contains("errno")); // a plain object
    for (const char* key : {"appName", "downloadUrl", "promotionalImage", "adImage"}) {
        ASSERT_TRUE(j[key].is_string()) << key;
    }
    for (const char* key : {"promotionalImage", "adImage"}) {
        std::string url = j[key];
        // The pictures must come from the promotion server itself, not from the API port.
        ASSERT_EQ(url.rfind(server->promoBaseUrl(), 0), 0u);
        auto img = promo.Get(url.substr(server->promoBaseUrl().size()));
        ASSERT_TRUE(img);
        EXPECT_EQ(img->status, 200);
        EXPECT_EQ(img->get_header_value("Content-Type"), "image/png");
    }
}

} // namespace
} // namespace devserver
