/*
 * Tests dm, the client state backed by user defaults. Construction either loads a saved session or
 * writes defaults, and it zeroes the month counters when the stored month differs from the
 * clock's. saveLiuliang and saveTalkLength add to both a month counter (m_ keys) and an all-time
 * counter (a_ keys), chosen by traffic kind and network state. The stored value, not the in-memory
 * field, is read before each addition, and counts are wider than 32 bits and are not lost under
 * concurrent calls. dm::getInstance returns one object per AppContext.
 */
#include "link/dm.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/DateFormat.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"
#include "testing/TestContext.h"

namespace jq {
namespace {

class dmTest : public ::testing::Test {
 protected:
  // Month 3 is what dm compares against thisMonth below; resetting to an empty name in the
  // destructor stops the zone from carrying into other suites.
  dmTest() { plat::setDeviceTimeZone("Asia/Shanghai"); }  // the test clock reads March there
  ~dmTest() override { plat::setDeviceTimeZone(""); }

  plat::UserDefaults& defaults() { return ctx.context().userDefaults(); }

  jqtest::TestContext ctx;
};

TEST_F(dmTest, FirstLaunchGivesTheDefaultsAndKeepsCountersEmpty) {
  // A stale file count is planted to show that a launch with no saved jqid resets fileNumberCount
  // to 0.
  defaults().setInteger("fileNumberCount", 9);
  dm state;
  EXPECT_EQ(state.jqid, 0);
  EXPECT_EQ(state.phoneNumber, "");
  // A first launch gets port text "21" and a present ftpip, whereas the loaded session in the next
  // test has no ftpip.
  EXPECT_EQ(state.ftpprot, "21");
  EXPECT_TRUE(state.ftpip.has_value());
  EXPECT_EQ(state.m_GAll, 0);
  EXPECT_EQ(state.a_GAll, 0);
  // On a first launch the clear time is neither in memory nor stored; loading a saved session
  // instead fills both with a fixed text.
  EXPECT_FALSE(state.a_ClearTime.has_value());
  EXPECT_FALSE(defaults().object("a_ClearTime").has_value());
  EXPECT_EQ(defaults().integer("fileNumberCount"), 0);
  EXPECT_FALSE(state.isLogin);
  EXPECT_EQ(state.documentFolderPath, ctx.context().sandbox().documentsPath().string());
}

TEST_F(dmTest, LoadReadsTheSavedSession) {
  // jqid is stored as text and parsed into an integer on load.
  defaults().setString("jqid", "12345");
  defaults().setString("phoneNumber", "13800000000");
  // The stored month equals the clock's month 3, so loading resets nothing here.
  defaults().setInteger("thisMonth", 3);
  defaults().setInteger("leijiR", 7);
  defaults().setInteger("m_WiFiAll", 11);
  defaults().setInteger("a_TalkLength", 60);

  dm state;
  EXPECT_EQ(state.jqid, 12345);
  EXPECT_EQ(state.phoneNumber, "13800000000");
  EXPECT_EQ(state.leijiR, 7);
  EXPECT_EQ(state.m_WiFiAll, 11);
  EXPECT_EQ(state.a_TalkLength, 60);
  EXPECT_FALSE(state.ftpip.has_value());
  EXPECT_EQ(state.a_ClearTime, "从未清空");
  EXPECT_EQ(defaults().string("a_ClearTime"), "从未清空");
}

TEST_F(dmTest, ANewMonthRestartsOnlyTheMonthCounters) {
  defaults().setString("jqid", "1");
  // Stored month 2 differs from the clock's month 3, so construction zeroes the five m_ keys,
  // keeps the a_ keys and stores 3 as the new month.
  defaults().setInteger("thisMonth", 2);
  for (const char* key : {"m_GCall", "m_WiFiAll", "m_GAll", "m_WiFiCall", "m_TalkLength",
                          "a_GCall", "a_WiFiAll", "a_GAll", "a_WiFiCall", "a_TalkLength"}) {
    defaults().setInteger(key, 500);
  }

  dm state;
  for (const char* key : {"m_GCall", "m_WiFiAll", "m_GAll", "m_WiFiCall", "m_TalkLength"}) {
    EXPECT_EQ(defaults().integer(key), 0) << key;
  }
  for (const char* key : {"a_GCall", "a_WiFiAll", "a_GAll", "a_WiFiCall", "a_TalkLength"}) {
    EXPECT_EQ(defaults().integer(key), 500) << key;
  }
  EXPECT_EQ(defaults().integer("thisMonth"), 3);
  EXPECT_EQ(state.m_GAll, 0);
  EXPECT_EQ(state.a_GAll, 500);
}

TEST_F(dmTest, TrafficIsCountedByKindAndNetwork) {
  struct Case {
    int kind;
    int net;
    const char* monthKey;  // nullptr: nothing counted
    const char* allTimeKey;
  };
  // Calls with no network fall back to the cellular keys, while kTrafficAll with no network counts
  // nothing; the unknown kind 7 counts nothing either.
  const Case cases[] = {
      {dm::kTrafficAll, dm::kNetWiFi, "m_WiFiAll", "a_WiFiAll"},
      {dm::kTrafficAll, dm::kNetCellular, "m_GAll", "a_GAll"},
      {dm::kTrafficAll, dm::kNetNone, nullptr, nullptr},
      {dm::kTrafficCall, dm::kNetWiFi, "m_WiFiCall", "a_WiFiCall"},
      {dm::kTrafficCall, dm::kNetCellular, "m_GCall", "a_GCall"},
      {dm::kTrafficCall, dm::kNetNone, "m_GCall", "a_GCall"},
      {7, dm::kNetWiFi, nullptr, nullptr},
  };
  const char* allKeys[] = {"m_WiFiAll", "a_WiFiAll", "m_GAll",  "a_GAll",
                           "m_WiFiCall", "a_WiFiCall", "m_GCall", "a_GCall"};
  for (const Case& c : cases) {
    // Zeroing all eight keys before each case keeps the previous case's counts out of this one.
    for (const char* key : allKeys) defaults().setInteger(key, 0);
    dm state;
    state.netState = c.net;
    state.saveLiuliang(100, c.kind);
    for (const char* key : allKeys) {
      const bool counted = c.monthKey != nullptr && (std::string_view(key) == c.monthKey ||
                                                     std::string_view(key) == c.allTimeKey);
      EXPECT_EQ(defaults().integer(key), counted ? 100 : 0)
          << "kind " << c.kind << " net " << c.net << " key " << key;
    }
  }
}

TEST_F(dmTest, TheUserDefaultsAreTheReferenceForCounters) {
  dm state;
  state.netState = dm::kNetCellular;
  // The 999 is ignored: saveLiuliang reads the stored 10, adds 5 and writes 15 both to memory and
  // to the defaults.
  state.m_GAll = 999;  // changed in memory only
  defaults().setInteger("m_GAll", 10);
  state.saveLiuliang(5, dm::kTrafficAll);
  EXPECT_EQ(state.m_GAll, 15);
  EXPECT_EQ(defaults().integer("m_GAll"), 15);
}

TEST_F(dmTest, CountersPassTwoGibibytesWithoutWrapping) {
  // 2147483600 + 100 = 2147483700 is above 2147483647, so both the field and the stored integer
  // must hold more than 32 bits.
  defaults().setInteger("a_WiFiAll", 2147483600);
  dm state;
  state.netState = dm::kNetWiFi;
  state.saveLiuliang(100, dm::kTrafficAll);
  EXPECT_EQ(state.a_WiFiAll, 2147483700);
  EXPECT_EQ(defaults().integer("a_WiFiAll"), 2147483700);
}

TEST_F(dmTest, CountsFromSeveralThreadsAreNotLost) {
  auto state = dm::getInstance();
  state->netState = dm::kNetWiFi;
  constexpr int kThreads = 8;
  constexpr int kAdds = 500;
  std::vector<std::thread> threads;
  plat::AppContext& context = ctx.context();
  // saveLiuliang goes through the current context's defaults, so each thread enters the test's
  // context. 8 × 500 = 4000 additions must give 4000; any overlapping read-and-write would leave
  // fewer.
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      plat::AppContext::Scope scope(context);
      for (int i = 0; i < kAdds; ++i) state->saveLiuliang(1, dm::kTrafficCall);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(defaults().integer("m_WiFiCall"), kThreads * kAdds);
  EXPECT_EQ(defaults().integer("a_WiFiCall"), kThreads * kAdds);
}

TEST_F(dmTest, TalkTimeAddsToBothTotals) {
  dm state;
  // 30 + 12 = 42, added to both the month and the all-time talk length.
  state.saveTalkLength(30);
  state.saveTalkLength(12);
  EXPECT_EQ(defaults().integer("m_TalkLength"), 42);
  EXPECT_EQ(defaults().integer("a_TalkLength"), 42);
  EXPECT_EQ(state.a_TalkLength, 42);
}

TEST_F(dmTest, ClearingZeroesOnlyTheAllTimeCounters) {
  for (const char* key : {"m_GCall", "m_GAll", "a_GCall", "a_WiFiAll", "a_GAll", "a_WiFiCall",
                          "a_TalkLength"}) {
    defaults().setInteger(key, 70);
  }
  dm state;
  // The given text is stored verbatim as the clear time, in memory and in the defaults.
  state.clearALength("2026-03-15 18:00");
  for (const char* key : {"a_GCall", "a_WiFiAll", "a_GAll", "a_WiFiCall", "a_TalkLength"}) {
    EXPECT_EQ(defaults().integer(key), 0) << key;
  }
  EXPECT_EQ(defaults().integer("m_GCall"), 70);
  EXPECT_EQ(defaults().integer("m_GAll"), 70);
  EXPECT_EQ(defaults().string("a_ClearTime"), "2026-03-15 18:00");
  EXPECT_EQ(state.a_ClearTime, "2026-03-15 18:00");
  EXPECT_EQ(state.a_GAll, 0);
}

TEST_F(dmTest, SaveStoresTheNumberAsText) {
  dm state;
  state.jqid = 4242;
  state.phoneNumber = "13900000000";
  state.save();
  // jqid is written as the text "4242", not as an integer value, matching how load parses it.
  EXPECT_EQ(defaults().object("jqid"), plat::UserDefaults::Value("4242"));
  EXPECT_EQ(defaults().string("phoneNumber"), "13900000000");
}

TEST_F(dmTest, OneInstancePerClient) {
  EXPECT_EQ(dm::getInstance(), dm::getInstance());
  // Inside a second context getInstance yields a different object from the first context's
  // singleton.
  plat::AppContext& other = ctx.makeContext("second");
  plat::AppContext::Scope scope(other);
  EXPECT_NE(dm::getInstance(), ctx.context().singleton<dm>());
}

}  // namespace
}  // namespace jq
