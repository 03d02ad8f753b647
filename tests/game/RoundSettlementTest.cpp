// The round's settlement state without a scene: a token is sent once while it is out or settled, the
// steps asked meanwhile wait for its answer, and a refusal lets the next settlement go.
#include "game/round/RoundSettlement.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(RoundSettlement, ATokenIsSentOnceAndWhatAsksMeanwhileWaitsForItsAnswer) {
    RoundSettlement s;
    std::string log;
    const auto step = [&log](const char* name) {
        return std::function<void()>([&log, name] { log += name; });
    };
    s.opened("t1");
    auto first = step("a");
    ASSERT_TRUE(s.settle(first));
    EXPECT_TRUE(first) << "the sender keeps its step";
    EXPECT_TRUE(s.settling());
    auto second = step("b");
    auto third = step("c");
    EXPECT_FALSE(s.settle(second));
    EXPECT_FALSE(s.settle(third));
    EXPECT_EQ(log, "") << "they wait for the answer";
    for (auto& waiting : s.answered(true, "t1")) {
        waiting();
    }
    EXPECT_EQ(log, "bc");
    EXPECT_FALSE(s.settling());
    auto late = step("d");
    EXPECT_FALSE(s.settle(late)) << "settled: nothing is sent again";
    EXPECT_EQ(log, "bcd") << "and the step runs at once";

    s.opened("t2");
    auto next = step("e");
    EXPECT_TRUE(s.settle(next)) << "a new round's token is sent";
}

TEST(RoundSettlement, ARefusalLetsTheNextSettlementGo) {
    RoundSettlement s;
    std::function<void()> none;
    s.opened("t1");
    ASSERT_TRUE(s.settle(none));
    EXPECT_TRUE(s.answered(false, "t1").empty());
    EXPECT_TRUE(s.settle(none)) << "refused: sent again";

    s.answered(true, "t1");
    EXPECT_FALSE(s.settle(none)) << "settled after the second try";

    RoundSettlement fresh; // no round opened: an empty token is always sent (the server refuses it)
    EXPECT_TRUE(fresh.settle(none));
    fresh.answered(false, "");
    EXPECT_TRUE(fresh.settle(none));
}

} // namespace
