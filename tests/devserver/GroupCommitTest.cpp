// Writing requests in groups that share one commit: each part commits or rolls back alone, a part
// that throws leaves nothing behind, and every answer comes after the commit that stored it.
#include "GroupCommit.h"

#include "ServerFixture.h"

#include <atomic>
#include <thread>

namespace devserver {
namespace {

class GroupCommitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = testing::freshTempDir("devserver-groups");
        std::string error;
        pool = DatabasePool::open(dir + "/db.sqlite", error);
        ASSERT_NE(pool, nullptr) << error;
        auto db = pool->reader();
        ASSERT_GE(db->run("CREATE TABLE notes (who INTEGER, part INTEGER)"), 0);
    }
    void TearDown() override {
        pool.reset();
        std::filesystem::remove_all(dir);
    }
    int64_t count(const std::string& where) {
        auto db = pool->reader();
        auto r = db->row("SELECT COUNT(*) FROM notes WHERE " + where);
        return r ? r->integer(0) : -1;
    }
    std::string dir;
    std::unique_ptr<DatabasePool> pool;
};

TEST_F(GroupCommitTest, PartsOfAGroupCommitOrRollBackAlone) {
    GroupCommit writes(*pool);
    constexpr int kWriters = 24;
    std::atomic<int> seenBeforeAnswer{0};
    std::vector<Answer> answers(kWriters);
    std::vector<std::thread> threads;
    for (int i = 0; i < kWriters; ++i) {
        threads.emplace_back([&, i] {
            answers[i] = writes.run([&, i](Database& db) {
                // Every third request writes twice and then fails its own transaction; every
                // fourth throws after writing; the rest keep both rows.
                Database::Transaction tx(db);
                db.run("INSERT INTO notes VALUES (?, 1)", {int64_t{i}});
                db.run("INSERT INTO notes VALUES (?, 2)", {int64_t{i}});
                if (i % 4 == 3) {
                    throw std::runtime_error("handler failed");
                }
                if (i % 3 == 2) {
                    return Answer::error(kRefused, "refused");
                }
                tx.commit();
                return Answer::ok();
            });
            // Answered only once the group's commit made the rows visible to other connections.
            if (answers[i].isOk() && count("who = " + std::to_string(i)) == 2) {
                seenBeforeAnswer.fetch_add(1);
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    int kept = 0;
    for (int i = 0; i < kWriters; ++i) {
        SCOPED_TRACE(i);
        const bool throws = i % 4 == 3;
        const bool refuses = !throws && i % 3 == 2;
        EXPECT_EQ(answers[i].code, throws ? kInternal : refuses ? kRefused : kOk);
        EXPECT_EQ(count("who = " + std::to_string(i)), throws || refuses ? 0 : 2);
        kept += throws || refuses ? 0 : 1;
    }
    EXPECT_EQ(seenBeforeAnswer.load(), kept);
}

} // namespace
} // namespace devserver
