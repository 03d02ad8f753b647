// The development server's chaos: which answers go wrong depends only on the seed and the answer's
// number, the share holds, and every kind of failure comes up.
#include "Chaos.h"

#include <array>
#include <gtest/gtest.h>
#include <httplib.h>

namespace {

using devserver::Chaos;

// Checks the failures mixed into answers. kindOf() maps an answer's number to a kind without
// changing state, while draw() walks the same sequence from 0. A kind then acts at one of two
// points: before() yields an error in place of the work, and after() spoils the body of a finished
// answer.
TEST(DevServerChaos, TheSeedAloneDecidesWhichAnswersGoWrongAndHow) {
    const Chaos a(0.2, 7, 0), b(0.2, 7, 0), other(0.2, 8, 0);
    std::array<int, 7> kinds{};
    int differ = 0;
    constexpr int kAnswers = 20000;
    for (uint64_t n = 0; n < kAnswers; ++n) {
        ASSERT_EQ(a.kindOf(n), b.kindOf(n)) << n;
        differ += a.kindOf(n) != other.kindOf(n) ? 1 : 0;
        kinds[static_cast<std::size_t>(a.kindOf(n))] += 1;
    }
    EXPECT_GT(differ, 0);
    EXPECT_NEAR(1.0 - static_cast<double>(kinds[0]) / kAnswers, 0.2, 0.02);
    // At a share of 0.2 about 4,000 of the 20,000 answers fail, some 667 for each of the six kinds
    // if spread evenly; the floor of 333 leaves room for chance.
    for (std::size_t k = 1; k < kinds.size(); ++k) {
        EXPECT_GT(kinds[k], kAnswers / 60) << Chaos::name(static_cast<Chaos::Kind>(k));
    }
    EXPECT_EQ(Chaos(0, 7, 0).kindOf(3), Chaos::Kind::None);
    Chaos drawn(0.2, 7, 0);
    EXPECT_EQ(drawn.draw(), a.kindOf(0));
    EXPECT_EQ(drawn.draw(), a.kindOf(1));
}

TEST(DevServerChaos, ErrorsComeBeforeTheWorkAndSpoiledBodiesAfterIt) {
    const Chaos chaos(1, 1, 0);
    EXPECT_EQ(chaos.before(Chaos::Kind::ErrorAnswer)->code, devserver::kInternal);
    EXPECT_EQ(chaos.before(Chaos::Kind::Envelope)->code, devserver::kUndecryptable);
    for (Chaos::Kind k :
         {Chaos::Kind::Delay, Chaos::Kind::Drop, Chaos::Kind::Truncate, Chaos::Kind::Garbage}) {
        EXPECT_FALSE(chaos.before(k)) << Chaos::name(k); // handled: the change stands
    }
    const std::string answer = R"({"errno":0,"data":{"coin":120}})";
    httplib::Response cut;
    Chaos::after(Chaos::Kind::Truncate, answer, cut);
    // The 31 characters are cut to 15, which ends inside "data" and no longer parses as JSON.
    EXPECT_EQ(cut.body, answer.substr(0, answer.size() / 2));
    httplib::Response junk;
    Chaos::after(Chaos::Kind::Garbage, answer, junk);
    EXPECT_NE(junk.body, answer);
    EXPECT_GT(junk.body.size(), answer.size());
    httplib::Response kept;
    // Delay must leave the body alone, so it is filled in beforehand.
    kept.body = answer;
    Chaos::after(Chaos::Kind::Delay, answer, kept);
    EXPECT_EQ(kept.body, answer);
}

} // namespace
