/*
 * Tests SqliteDatabase and its prepared statements against a real file in the test context's home.
 * Values bound through bind must come back unchanged by column type, and a NULL must read as no
 * text. A Transaction destroyed without commit must roll back. Failures must fill the optional
 * error string with SQLite's own message.
 */
#include "store/SqliteDatabase.h"

#include <gtest/gtest.h>

#include "testing/TestContext.h"

namespace jq {
namespace {

class SqliteDatabaseTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteDatabase> openStore() {
    std::string error;
    auto db = SqliteDatabase::open(ctx.home() / "store.db", &error);
    EXPECT_TRUE(db) << error;
    return db;
  }

  jqtest::TestContext ctx;
};

TEST_F(SqliteDatabaseTest, BoundTextsComeBackUnchanged) {
  auto db = openStore();
  ASSERT_TRUE(db->exec("CREATE TABLE t (name TEXT, n INTEGER, x REAL, b BLOB)"));
  // Quotes and a statement terminator in these texts would break a statement built by splicing;
  // bound, they are stored as plain values, and the empty text checks zero-length text and blob.
  const std::string names[] = {"it's", "'; DROP TABLE t; --", "中文", ""};
  auto insert = db->prepare("INSERT INTO t VALUES (?, ?, ?, ?)");
  ASSERT_TRUE(insert);
  for (const std::string& name : names) {
    insert->bind(1, name);
    // 2^40 does not fit in 32 bits, so this checks that the whole 64-bit value is bound and read
    // back.
    insert->bind(2, int64_t{1} << 40);
    insert->bind(3, 0.5);
    insert->bind(4, plat::ByteView(plat::asBytes(name)));
    ASSERT_EQ(insert->step(), SqliteStatement::Step::Done) << insert->error();
    // reset makes the statement runnable again, so the next loop pass can bind and step a new row.
    insert->reset();
  }
  auto select = db->prepare("SELECT name, n, x, b FROM t ORDER BY rowid");
  for (const std::string& name : names) {
    ASSERT_EQ(select->step(), SqliteStatement::Step::Row);
    EXPECT_EQ(select->columnText(0), name);
    EXPECT_EQ(select->columnInt64(1), int64_t{1} << 40);
    EXPECT_EQ(select->columnDouble(2), 0.5);
    EXPECT_EQ(select->columnBlob(3), plat::Bytes(name.begin(), name.end()));
  }
  EXPECT_EQ(select->step(), SqliteStatement::Step::Done);
}

TEST_F(SqliteDatabaseTest, NullTextIsNoText) {
  auto db = openStore();
  ASSERT_TRUE(db->exec("CREATE TABLE t (name TEXT); INSERT INTO t VALUES (NULL)"));
  auto select = db->prepare("SELECT name FROM t");
  ASSERT_EQ(select->step(), SqliteStatement::Step::Row);
  EXPECT_TRUE(select->columnIsNull(0));
  EXPECT_EQ(select->columnText(0), std::nullopt);
}

TEST_F(SqliteDatabaseTest, ATransactionNotCommittedRollsBack) {
  auto db = openStore();
  ASSERT_TRUE(db->exec("CREATE TABLE t (n INTEGER)"));
  {
    // This transaction goes out of scope without commit, so the insert of 1 is rolled back and
    // group_concat sees only the committed 2.
    SqliteDatabase::Transaction transaction(*db);
    ASSERT_TRUE(db->exec("INSERT INTO t VALUES (1)"));
  }
  {
    SqliteDatabase::Transaction transaction(*db);
    ASSERT_TRUE(db->exec("INSERT INTO t VALUES (2)"));
    ASSERT_TRUE(transaction.commit());
  }
  auto select = db->prepare("SELECT group_concat(n) FROM t");
  ASSERT_EQ(select->step(), SqliteStatement::Step::Row);
  EXPECT_EQ(select->columnText(0), "2");
}

TEST_F(SqliteDatabaseTest, ErrorsCarrySqlitesMessage) {
  auto db = openStore();
  std::string error;
  EXPECT_FALSE(db->exec("CREATE TABLE (", &error));
  EXPECT_NE(error.find("syntax error"), std::string::npos) << error;
  EXPECT_FALSE(db->prepare("SELECT * FROM missing", &error));
  EXPECT_NE(error.find("no such table"), std::string::npos) << error;
  // The folder does not exist, so open fails and returns null.
  EXPECT_FALSE(SqliteDatabase::open(ctx.home() / "no" / "such" / "folder.db", &error));
}

}  // namespace
}  // namespace jq
