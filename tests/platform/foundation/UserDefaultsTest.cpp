/*
 * Tests UserDefaults, a key-value store kept in a plist file. Values of each kind survive
 * destruction and reloading. The readers coerce stored values to text, integer, double and bool
 * following the case table. dictionary and array answer only their own kind. remove or a null
 * value deletes a key. addInteger is atomic and saturating. synchronize creates its folder and
 * reports failure, and both failed writes and unreadable files are logged. Each test works on
 * file_ under a fresh TestContext root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/SystemLog.h"
#include "foundation/UserDefaults.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

using Value = UserDefaults::Value;

class UserDefaultsTest : public testing::Test {
 protected:
  jqtest::TestContext test_;
  const std::filesystem::path file_ = test_.root() / "defaults.plist";
};

TEST_F(UserDefaultsTest, ValuesAreKeptAcrossARelaunch) {
  {
    UserDefaults defaults(file_);
    defaults.setString("jqid", "10086");
    // A non-ASCII UTF-8 string must come back byte for byte.
    defaults.setString("a_ClearTime", "\xE4\xBB\x8E\xE6\x9C\xAA\xE6\xB8\x85\xE7\xA9\xBA");
    // 5000000000 is beyond int32, so it must survive as a 64-bit value.
    defaults.setInteger("m_GAll", 5000000000);
    defaults.setDouble("ratio", 0.25);
    defaults.setBool("needUpdateDB", true);
    defaults.set("loginInfo", Value{{"uuid", "X"}, {"platform", "iPhone"}});
    defaults.set("addressBookListKey", Value::array({"a", "b"}));
    defaults.set("token", Value::binary({1, 2, 3}));
  }  // no synchronize: the destructor writes what changed

  const UserDefaults relaunched(file_);
  EXPECT_EQ(relaunched.string("jqid"), "10086");
  // A stored string also reads as an integer through its leading number.
  EXPECT_EQ(relaunched.integer("jqid"), 10086);
  EXPECT_EQ(relaunched.string("a_ClearTime"), "\xE4\xBB\x8E\xE6\x9C\xAA\xE6\xB8\x85\xE7\xA9\xBA");
  EXPECT_EQ(relaunched.integer("m_GAll"), 5000000000);
  EXPECT_EQ(relaunched.doubleValue("ratio"), 0.25);
  EXPECT_TRUE(relaunched.boolValue("needUpdateDB"));
  EXPECT_EQ(relaunched.dictionary("loginInfo"), (Value{{"uuid", "X"}, {"platform", "iPhone"}}));
  EXPECT_EQ(relaunched.array("addressBookListKey"), Value::array({"a", "b"}));
  EXPECT_EQ(relaunched.object("token"), Value::binary({1, 2, 3}));
}

TEST_F(UserDefaultsTest, ReadersCoerceAsThePhoneDoes) {
  struct Case {
    Value stored;
    std::optional<std::string> text;
    int64_t integer;
    double number;
    bool flag;
  };
  // Strings follow the text readers, so "YES" is true yet reads as the integer 0. Numbers format
  // as text, for example 1e30 as "1e+30". Doubles truncate toward zero, so -2.75 gives -2, and
  // values too large saturate at int64 max. Bools read as "1" or "0". Arrays, objects and binary
  // give no text and read as zero and false.
  const Case cases[] = {
      {"12a", "12a", 12, 12, true},
      {" -7x", " -7x", -7, -7, true},
      {"abc", "abc", 0, 0, false},
      {"YES", "YES", 0, 0, true},
      {"yes", "yes", 0, 0, true},
      {"true", "true", 0, 0, true},
      {"NO", "NO", 0, 0, false},
      {"3.9", "3.9", 3, 3.9, true},
      {"0", "0", 0, 0, false},
      {42, "42", 42, 42, true},
      {0, "0", 0, 0, false},
      {-2.75, "-2.75", -2, -2.75, true},
      {0.5, "0.5", 0, 0.5, true},
      {1e30, "1e+30", std::numeric_limits<int64_t>::max(), 1e30, true},
      {true, "1", 1, 1, true},
      {false, "0", 0, 0, false},
      {Value::array({1}), std::nullopt, 0, 0, false},
      {Value::object({{"a", 1}}), std::nullopt, 0, 0, false},
      {Value::binary({1}), std::nullopt, 0, 0, false},
  };
  UserDefaults defaults(file_);
  for (const Case& c : cases) {
    // The same key is overwritten for each case, replacing the previous kind.
    defaults.set("key", c.stored);
    EXPECT_EQ(defaults.string("key"), c.text) << c.stored.dump();
    EXPECT_EQ(defaults.integer("key"), c.integer) << c.stored.dump();
    EXPECT_DOUBLE_EQ(defaults.doubleValue("key"), c.number) << c.stored.dump();
    EXPECT_EQ(defaults.boolValue("key"), c.flag) << c.stored.dump();
  }
}

TEST_F(UserDefaultsTest, MissingKeyReadsAsNothing) {
  const UserDefaults defaults(file_);
  // A missing key gives empty optional readers, zero numbers and false.
  EXPECT_FALSE(defaults.object("jqid"));
  EXPECT_FALSE(defaults.string("jqid"));
  EXPECT_EQ(defaults.integer("jqid"), 0);
  EXPECT_EQ(defaults.doubleValue("jqid"), 0);
  EXPECT_FALSE(defaults.boolValue("jqid"));
  EXPECT_FALSE(defaults.dictionary("jqid"));
  EXPECT_FALSE(defaults.array("jqid"));
}

TEST_F(UserDefaultsTest, DictionaryAndArrayAnswerOnlyTheirKind) {
  UserDefaults defaults(file_);
  defaults.set("list", Value::array({1}));
  defaults.set("map", Value::object({{"a", 1}}));
  defaults.setString("text", "[1]");
  EXPECT_TRUE(defaults.array("list"));
  EXPECT_FALSE(defaults.dictionary("list"));
  EXPECT_TRUE(defaults.dictionary("map"));
  EXPECT_FALSE(defaults.array("map"));
  // Text that looks like an array is not parsed into one.
  EXPECT_FALSE(defaults.array("text"));
  EXPECT_FALSE(defaults.dictionary("text"));
}

TEST_F(UserDefaultsTest, RemoveAndSettingNullDeleteTheKeyAlsoFromTheFile) {
  {
    UserDefaults defaults(file_);
    defaults.setInteger("a", 1);
    defaults.setInteger("b", 2);
    defaults.setInteger("c", 3);
    // Syncing first puts a, b and c on disk, so the removals below must reach the file through the
    // destructor's save, deletions included.
    ASSERT_TRUE(defaults.synchronize());
    defaults.remove("a");
    defaults.set("b", nullptr);
    // Removing an absent key is accepted and changes nothing.
    defaults.remove("never there");
  }
  const UserDefaults relaunched(file_);
  EXPECT_FALSE(relaunched.object("a"));
  EXPECT_FALSE(relaunched.object("b"));
  EXPECT_EQ(relaunched.integer("c"), 3);
}

TEST_F(UserDefaultsTest, AddIntegerStartsFromTheStoredValueAndSaturates) {
  UserDefaults defaults(file_);
  // A missing key starts from 0. The string "40" is read as 40, and adding -50 to 42 gives -8.
  EXPECT_EQ(defaults.addInteger("leijiR", 100), 100);
  defaults.setString("leijiS", "40");
  EXPECT_EQ(defaults.addInteger("leijiS", 2), 42);
  EXPECT_EQ(defaults.addInteger("leijiS", -50), -8);
  // The phone's 32-bit counters wrapped after 2 GiB; these go on.
  defaults.setInteger("m_WiFiAll", std::numeric_limits<int32_t>::max());
  // int32 max + 1 = 2147483648 with no wrap.
  EXPECT_EQ(defaults.addInteger("m_WiFiAll", 1), int64_t{2147483648});
  defaults.setInteger("huge", std::numeric_limits<int64_t>::max() - 1);
  // max - 1 + 10 clamps at int64 max, and the minimum side clamps the same way.
  EXPECT_EQ(defaults.addInteger("huge", 10), std::numeric_limits<int64_t>::max());
  defaults.setInteger("tiny", std::numeric_limits<int64_t>::min() + 1);
  EXPECT_EQ(defaults.addInteger("tiny", -10), std::numeric_limits<int64_t>::min());
}

TEST_F(UserDefaultsTest, ConcurrentAddsLoseNoCount) {
  constexpr int kThreads = 8;
  constexpr int kAdds = 2000;
  {
    UserDefaults defaults(file_);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&defaults] {
        for (int i = 0; i < kAdds; ++i) {
          defaults.addInteger("m_GAll", 3);
          defaults.addInteger("a_GAll", 3);
        }
      });
    }
    for (auto& thread : threads) thread.join();
    // 8 threads times 2000 adds times 3 is 48000 for each key. a_GAll is checked after reloading,
    // which shows the destructor saved the final count.
    EXPECT_EQ(defaults.integer("m_GAll"), int64_t{3} * kThreads * kAdds);
  }
  const UserDefaults relaunched(file_);
  EXPECT_EQ(relaunched.integer("a_GAll"), int64_t{3} * kThreads * kAdds);
}

TEST_F(UserDefaultsTest, SynchronizeMakesItsFolderAndReportsAFailure) {
  UserDefaults nested(test_.root() / "Library" / "Preferences" / "x.plist");
  nested.setInteger("a", 1);
  // The Library/Preferences folders under the root do not exist yet and are created before
  // writing.
  EXPECT_TRUE(nested.synchronize());

  // A plain file where the folder should be: nothing can be written there.
  { std::ofstream(test_.root() / "blocker") << "file"; }
  // The capture starts before blocked exists, so it also sees what blocked logs when it is
  // destroyed.
  SystemLogCapture log;
  {
    UserDefaults blocked(test_.root() / "blocker" / "x.plist");
    blocked.setInteger("a", 1);
    // blocker is a regular file, so no folder can be made at that path and the save fails.
    EXPECT_FALSE(blocked.synchronize());
  }
  // The change still unsaved at the end is not dropped silently.
  EXPECT_TRUE(log.contains("cannot write"));
}

TEST_F(UserDefaultsTest, UnreadableFileStartsEmptyAndIsLogged) {
  { std::ofstream(file_) << "<plist><dict><key>jqid</key>"; }
  SystemLogCapture log;
  const UserDefaults defaults(file_);
  EXPECT_FALSE(defaults.object("jqid"));
  // The store starts empty and the failed read is logged.
  EXPECT_TRUE(log.contains("cannot read"));
}

TEST_F(UserDefaultsTest, AFileWhoseTopIsNotADictionaryStartsEmpty) {
  {
    std::ofstream(file_)
        << R"(<?xml version="1.0"?><plist version="1.0"><array><string>a</string></array></plist>)";
  }
  const UserDefaults defaults(file_);
  // With an array at the top, no key is found, not even "0" as an index.
  EXPECT_FALSE(defaults.object("0"));
}

}  // namespace
}  // namespace plat
