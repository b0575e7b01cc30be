/*
 * Tests how StoreFiles chooses, makes and upgrades store files. getRealDBPath adds a
 * "-<phone>@<organisation>.db" suffix for a signed-in account, then makes and upgrades that file.
 * upgradeDataBase runs the "--<n>" sections of a script that lie above the store's "dbver" row in
 * tab_version and records the highest version reached. A "cmd:overwrite database" line replaces
 * the store with the resource copy. Results are read back through fresh connections and through
 * the captured system log, whose "upgradeDataBase:" lines count the upgrades.
 */
#include "store/StoreFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Sandbox.h"
#include "foundation/SystemLog.h"
#include "foundation/Thread.h"
#include "foundation/UserDefaults.h"
#include "store/DataFactory.h"
#include "store/JQ_DBConn.h"
#include "store/SqliteDatabase.h"
#include "testing/TestContext.h"

namespace jq {
namespace {

namespace fs = std::filesystem;

class StoreFilesTest : public ::testing::Test {
 protected:
  fs::path documents() { return ctx.context().sandbox().documentsPath(); }
  fs::path resources() { return ctx.context().sandbox().resourcePath(); }

  // Sets the sign-in the path choice reads, through the phoneNumber and loginorgid user defaults;
  // no phone removes the key, so both a missing and an empty phone can be tested.
  void signIn(const std::optional<std::string>& phone, int64_t organisation) {
    plat::UserDefaults& defaults = ctx.context().userDefaults();
    if (phone) {
      defaults.setString("phoneNumber", *phone);
    } else {
      defaults.remove("phoneNumber");
    }
    defaults.setInteger("loginorgid", organisation);
  }

  // A store with the table `ran` (the lines a script ran write into it) at `version`; no
  // version means a tab_version without the "dbver" row.
  static void makeStore(const fs::path& path, std::optional<int> version) {
    // The row is written only when a version is given, so the no-version case leaves tab_version
    // empty but present.
    auto db = SqliteDatabase::open(path);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec("CREATE TABLE ran (n TEXT);"
                         "CREATE TABLE tab_version (id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT, value TEXT)"));
    if (version) {
      auto insert = db->prepare("INSERT INTO tab_version (type, value) VALUES ('dbver', ?)");
      ASSERT_TRUE(insert);
      insert->bind(1, std::to_string(*version));
      ASSERT_EQ(insert->step(), SqliteStatement::Step::Done);
    }
  }

  // Binary mode writes the text byte for byte with no line-end conversion, so the tests control
  // exactly where lines end.
  fs::path writeScript(const std::string& name, const std::string& text) const {
    const fs::path path = ctx.home() / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Every "dbver" value of the store, in row order.
  static std::vector<std::string> versions(const fs::path& path) {
    // More than one value here would mean the upgrade added a row instead of updating the existing
    // one.
    return column(path, "SELECT value FROM tab_version WHERE type='dbver' ORDER BY id");
  }
  static std::vector<std::string> ran(const fs::path& path) { return column(path, "SELECT n FROM ran ORDER BY rowid"); }
  static bool hasTable(const fs::path& path, const std::string& table) {
    const std::vector<std::string> names = column(path, "SELECT name FROM sqlite_master WHERE type='table'");
    return std::find(names.begin(), names.end(), table) != names.end();
  }

  // Each call opens its own connection, so it sees what other connections committed. A store that
  // cannot be opened or a statement that cannot be prepared gives an empty list, and a NULL value
  // reads as the empty text.
  static std::vector<std::string> column(const fs::path& path, const std::string& sql) {
    std::vector<std::string> values;
    auto db = SqliteDatabase::open(path);
    if (!db) return values;
    auto select = db->prepare(sql);
    while (select && select->step() == SqliteStatement::Step::Row) values.push_back(select->columnText(0).value_or(""));
    return values;
  }

  // Counts upgrade attempts, one per log line starting with "upgradeDataBase:", so a test can
  // prove a file was upgraded once or not at all.
  size_t upgradesLogged() const {
    const std::vector<std::string> lines = log.lines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.starts_with("upgradeDataBase:");
    }));
  }

  jqtest::TestContext ctx;
  plat::SystemLogCapture log;
};

TEST_F(StoreFilesTest, PerAccountPathsNeedAPhoneAndAnOrganisationFrom10) {
  struct Case {
    std::optional<std::string> phone;
    int64_t organisation;
    std::string suffix;  // empty: the plain path
  };
  const Case cases[] = {
      {"13800138000", 9, ""},
      {"13800138000", 10, "-13800138000@10.db"},
      {"", 25, ""},
      {std::nullopt, 25, ""},
      {"13900139000", 25, "-13900139000@25.db"},
  };
  const std::string plain = (documents() / "jq_db.sqlite").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phone.value_or("(none)") + " @ " + std::to_string(c.organisation));
    signIn(c.phone, c.organisation);
    // Clearing the log makes upgradesLogged count only this case's call.
    log.clear();
    const std::string path = StoreFiles::getRealDBPath(plain, "db_update.sql");
    EXPECT_EQ(path, plain + c.suffix);
    // Only an account's own file is made and upgraded.
    EXPECT_EQ(fs::exists(path), !c.suffix.empty());
    EXPECT_EQ(upgradesLogged(), c.suffix.empty() ? 0u : 1u);
  }
}

TEST_F(StoreFilesTest, AnAccountsChatStoreIsMadeFromTheResourceCopyAndUpgradedOnce) {
  signIn("13800138000", 10);
  JQ_DBConn conn;
  const std::string path = conn.getFilePath();
  // A second connection object reaches the same file, so the path depends on the signed-in account
  // and not on the object.
  EXPECT_EQ(JQ_DBConn().getFilePath(), path);

  EXPECT_EQ(path, (documents() / "jq_db.sqlite-13800138000@10.db").string());
  EXPECT_TRUE(hasTable(path, "tab_msg"));
  EXPECT_TRUE(hasTable(path, "tab_BusinessCard"));
  // The single dbver row reads "1", and the log line checked below is the one written when no
  // section lies above the store's version.
  EXPECT_EQ(versions(path), std::vector<std::string>{"1"});
  EXPECT_EQ(upgradesLogged(), 1u);
  EXPECT_TRUE(log.contains("getRealDBPath:" + (documents() / "jq_db.sqlite").string() +
                           ", update:" + (resources() / "db_update.sql").string()));
  EXPECT_TRUE(log.contains("RealPath:" + path));
  EXPECT_TRUE(log.contains("database not need upgrade."));
  EXPECT_NE(conn.openDB(), nullptr);
  conn.closeDB();
}

TEST_F(StoreFilesTest, ScriptSectionsRunAboveTheStoresVersion) {
  struct Case {
    std::string name;
    std::optional<int> version;  // none: no "dbver" row
    std::string script;
    std::vector<std::string> ran;
    std::string versionReached;
    std::string outcome;
  };
  // Each section inserts its own number into ran, so the rows show which sections ran.
  const std::string sections123 =
      "--1\nINSERT INTO ran VALUES ('1');\n--2\nINSERT INTO ran VALUES ('2');\n--3\nINSERT INTO ran VALUES ('3');\n";
  // A 40000-character line checks that a line is run whole, however long.
  const std::string longText(40000, 'x');
  // Worked through the first case: the store is at 2, so sections 1 and 2 are skipped, section 3
  // inserts "3" and the version becomes "3". In the third case the store is at 3; section 4 runs,
  // the later "--2" marker does not stop it so "2" runs too, and the version reached is the
  // highest marker, 4.
  const Case cases[] = {
      {"only the sections above the version run", 2, sections123, {"3"}, "3", "database upgrade over."},
      {"a store ahead of the script keeps its version", 5, sections123, {}, "5", "database not need upgrade."},
      {"a lower marker does not stop a running section", 3,
       "--4\nINSERT INTO ran VALUES ('4');\n--2\nINSERT INTO ran VALUES ('2');\n", {"4", "2"}, "4",
       "database upgrade over."},
      {"a comment line is a marker of version 0", 0,
       "--1\nINSERT INTO ran VALUES ('a');\n-- the second row\nINSERT INTO ran VALUES ('b');\n", {"a", "b"}, "1",
       "database upgrade over."},
      {"the last line runs without a line end", 0, "--1\nINSERT INTO ran VALUES ('last');", {"last"}, "1",
       "database upgrade over."},
      {"several statements on one line", 0, "--1\nINSERT INTO ran VALUES ('a'); INSERT INTO ran VALUES ('b');\n",
       {"a", "b"}, "1", "database upgrade over."},
      {"a failing line does not stop the next", 0, "--1\nNOT SQL;\nINSERT INTO ran VALUES ('after');\n", {"after"},
       "1", "database upgrade over."},
      {"a long line runs whole", 0, "--1\nINSERT INTO ran VALUES ('" + longText + "');\n", {longText}, "1",
       "database upgrade over."},
      {"a missing version row is added", std::nullopt, "--1\nINSERT INTO ran VALUES ('1');\n", {"1"}, "1",
       "database upgrade over."},
      {"lines before the first section are skipped", 0, "INSERT INTO ran VALUES ('early');\n--1\n", {}, "1",
       "database upgrade over."},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++number;
    // Each case gets a fresh store and script file, so no case sees another's rows or versions.
    const fs::path store = ctx.home() / ("store" + std::to_string(number) + ".db");
    makeStore(store, c.version);
    log.clear();
    StoreFiles::upgradeDataBase(store.string(), writeScript("script" + std::to_string(number) + ".sql", c.script).string());
    EXPECT_EQ(ran(store), c.ran);
    EXPECT_EQ(versions(store), std::vector<std::string>{c.versionReached});
    EXPECT_TRUE(log.contains(c.outcome));
  }
}

TEST_F(StoreFilesTest, AFailingLineIsLoggedWithSqlitesMessage) {
  const fs::path store = ctx.home() / "store.db";
  makeStore(store, 0);
  StoreFiles::upgradeDataBase(store.string(), writeScript("script.sql", "--1\nNOT SQL;\n").string());
  // The log line quotes the failing statement between "SQL:(" and ")" and SQLite's message after
  // "Error:".
  EXPECT_TRUE(log.contains("[utils upgradeDataBase] SQL:( NOT SQL; ) Error: near \"NOT\": syntax error"));
}

TEST_F(StoreFilesTest, AStoreRecordedWithoutARowIsNotUpgradedAgain) {
  const fs::path store = ctx.home() / "store.db";
  makeStore(store, std::nullopt);
  const fs::path script = writeScript("script.sql", "--1\nINSERT INTO ran VALUES ('1');\n");
  // The first run adds the dbver row with "1"; the second finds it and runs nothing, so ran holds
  // a single row.
  StoreFiles::upgradeDataBase(store.string(), script.string());
  StoreFiles::upgradeDataBase(store.string(), script.string());
  EXPECT_EQ(ran(store), std::vector<std::string>{"1"});
  EXPECT_EQ(versions(store), std::vector<std::string>{"1"});
}

TEST_F(StoreFilesTest, AMissingScriptLeavesTheVersion) {
  const fs::path store = ctx.home() / "store.db";
  makeStore(store, 2);
  const std::string script = (ctx.home() / "absent.sql").string();
  // The script file is absent, so an error naming it is logged and the store keeps version "2".
  StoreFiles::upgradeDataBase(store.string(), script);
  EXPECT_TRUE(log.contains("## Error: cannot open upgrade sql file:" + script));
  EXPECT_EQ(versions(store), std::vector<std::string>{"2"});
}

TEST_F(StoreFilesTest, OverwriteReplacesTheStoreWithTheResourceCopy) {
  // The store is named "<resource name>-<account>.db", and the overwrite finds jq_db.sqlite in the
  // resources by the part before "-", as the log lines here and in the next test show.
  const fs::path store = documents() / "jq_db.sqlite-13800138000@10.db";
  makeStore(store, 0);
  StoreFiles::upgradeDataBase(store.string(),
                              writeScript("script.sql", "--2\ncmd:overwrite database\nCREATE TABLE later (x);\n").string());
  EXPECT_TRUE(log.contains("fromDB = " + (resources() / "jq_db.sqlite").string() + "," + store.string()));
  // The old table left with the replaced file, the copy brought tab_msg, the rest of section 2 ran
  // on the copy, and the version reached is 2.
  EXPECT_FALSE(hasTable(store, "ran"));
  EXPECT_TRUE(hasTable(store, "tab_msg"));
  EXPECT_TRUE(hasTable(store, "later"));
  EXPECT_EQ(versions(store), std::vector<std::string>{"2"});
}

TEST_F(StoreFilesTest, OverwriteWithoutAResourceCopyKeepsTheStore) {
  // No resource file named "nocopy" exists, so the overwrite cannot happen.
  const fs::path store = ctx.home() / "nocopy-1.db";
  makeStore(store, 0);
  StoreFiles::upgradeDataBase(
      store.string(),
      writeScript("script.sql",
                  "--2\nINSERT INTO ran VALUES ('before');\ncmd:overwrite database\nINSERT INTO ran VALUES ('after');\n")
          .string());
  EXPECT_TRUE(log.contains("No resource file: " + (resources() / "nocopy").string()));
  // The line before the overwrite ran; the section stops at the failed overwrite, so "after" never
  // runs.
  EXPECT_EQ(ran(store), std::vector<std::string>{"before"});
  // The version stays, so the next start tries the section again.
  EXPECT_EQ(versions(store), std::vector<std::string>{"0"});
  EXPECT_FALSE(log.contains("database upgrade over."));
}

TEST_F(StoreFilesTest, AMissingStoreWithoutAResourceCopyIsNotUpgraded) {
  const fs::path store = ctx.home() / "nocopy.db";
  // The store does not exist and no copy is found under the whole name "nocopy.db", since it has
  // no "-", so nothing is made or upgraded.
  StoreFiles::upgradeDataBase(store.string(), writeScript("script.sql", "--1\n").string());
  EXPECT_TRUE(log.contains("No resource file: " + (resources() / "nocopy.db").string()));
  EXPECT_TRUE(log.contains("##createDatabaseIfNeeded error."));
  EXPECT_FALSE(fs::exists(store));
}

TEST_F(StoreFilesTest, TwoThreadsAskingForANewPathShareOneUpgrade) {
  signIn("13800138000", 10);
  const std::string plain = (documents() / "jq_db.sqlite").string();
  std::string first;
  std::string second;
  {
    plat::Thread a("a", [&] { first = StoreFiles::getRealDBPath(plain, "db_update.sql"); });
    plat::Thread b("b", [&] {
      second = StoreFiles::getRealDBPath(plain, "db_update.sql");
      // Whichever thread comes second finds the upgrade finished.
      EXPECT_EQ(versions(second), std::vector<std::string>{"1"});
    });
  }
  EXPECT_EQ(first, plain + "-13800138000@10.db");
  EXPECT_EQ(second, first);
  // Only one thread makes and upgrades the file; the other gets the same path and a finished
  // store.
  EXPECT_EQ(upgradesLogged(), 1u);
}

TEST_F(StoreFilesTest, AnAccountsObjectStoreGetsItsTablesBeforeItsScript) {
  signIn("13800138000", 10);
  // The object store lies in the DataBase folder and carries the same account suffix as the chat
  // store.
  const std::string path = DataFactory::shardDataFactory()->getDBPath();
  EXPECT_EQ(path, (documents() / "DataBase" / "JQCall.db-13800138000@10.db").string());
  EXPECT_TRUE(hasTable(path, "SignIn"));
  // The file the object store opened gets the version the script reached.
  EXPECT_EQ(versions(path), std::vector<std::string>{"1"});
  EXPECT_EQ(upgradesLogged(), 1u);
}

TEST_F(StoreFilesTest, StartUpUpgradesTheListedStores) {
  // Logs a line starting with "setting.plist: " and upgrades the three plain stores checked below,
  // once each.
  StoreFiles::upgradeDataBases();
  EXPECT_TRUE(log.contains("setting.plist: "));
  EXPECT_TRUE(hasTable(documents() / "jq_db.sqlite", "tab_msg"));
  for (const fs::path& store : {documents() / "jq_table.sqlite", documents() / "jq_db.sqlite",
                                documents() / "DataBase" / "JQCall.db"}) {
    SCOPED_TRACE(store.string());
    EXPECT_EQ(versions(store), std::vector<std::string>{"1"});
  }
  // The object store gets its SignIn table before its script runs, as with the per-account object
  // store.
  EXPECT_TRUE(hasTable(documents() / "DataBase" / "JQCall.db", "SignIn"));
  EXPECT_EQ(upgradesLogged(), 3u);
}

}  // namespace
}  // namespace jq
