/*
 * Checks jq::SavedSession against the UserDefaults of a TestContext. It covers the keys
 * storeIfMissing writes and that an existing loginInfo blocks a new store. It also checks that the
 * device id is made once, is read back by a fresh AppContext on the same home, and is made anew
 * when stored empty.
 */
#include <gtest/gtest.h>

#include "app/SavedSession.h"
#include "foundation/UserDefaults.h"
#include "testing/TestContext.h"

namespace jqtest {
namespace {

// A member of organisation 25 with its own JQ number and phone.
jq::ClientAccount lina() {
  return {
      .name = "lina", .password = "lina123", .orgid = 25, .jqid = 880002, .phone = "13800000002"};
}

TEST(SavedSessionTest, StoresTheAccountAsTheLoginScreensDo) {
  TestContext ctx;
  plat::UserDefaults& defaults = ctx.context().userDefaults();
  jq::SavedSession session(defaults);
  ASSERT_TRUE(session.storeIfMissing(lina(), "5.6.0215"));

  const auto info = defaults.dictionary("loginInfo");
  ASSERT_TRUE(info);
  // The account number joins name and orgid with '@': "lina" and 25 give "lina@25".
  EXPECT_EQ((*info)["accountNumber"], "lina@25");
  EXPECT_EQ((*info)["passWord"], "lina123");
  EXPECT_EQ((*info)["platform"], "70");
  EXPECT_EQ((*info)["orgid"], 25);
  EXPECT_EQ((*info)["version"], "5.6.0215");
  EXPECT_TRUE(info->contains("diviceName"));
  // The vendor identifier is a UUID of its own, not the device id.
  ASSERT_TRUE((*info)["macAddress"].is_string());
  // 36 characters is the length of a UUID in hyphenated text form.
  EXPECT_EQ((*info)["macAddress"].get<std::string>().size(), 36u);
  EXPECT_NE((*info)["macAddress"], session.deviceId());

  EXPECT_EQ(defaults.string("jqid"), "880002");
  EXPECT_EQ(defaults.string("phoneNumber"), "13800000002");
  EXPECT_EQ(defaults.integer("loginorgid"), 25);
  EXPECT_EQ(session.orgid(), 25);
  EXPECT_EQ(session.accountNumber(), "lina@25");
}

TEST(SavedSessionTest, ASavedSessionStays) {
  TestContext ctx;
  plat::UserDefaults& defaults = ctx.context().userDefaults();
  // Only accountNumber and passWord are set, yet storeIfMissing returns false and leaves jqid as
  // it was.
  defaults.set("loginInfo", {{"accountNumber", "demo@25"}, {"passWord", "demo123"}});
  defaults.setString("jqid", "880001");
  jq::SavedSession session(defaults);
  EXPECT_FALSE(session.storeIfMissing(lina(), "5.6.0215"));
  EXPECT_EQ(session.accountNumber(), "demo@25");
  EXPECT_EQ(defaults.string("jqid"), "880001");
}

TEST(SavedSessionTest, TheDeviceIdIsMadeOnceAndSurvivesARestart) {
  TestContext ctx;
  std::string made;
  {
    plat::AppContext& first = ctx.makeContext("device");
    plat::AppContext::Scope scope(first);
    jq::SavedSession session(first.userDefaults());
    made = session.deviceId();
    EXPECT_EQ(made.size(), 36u);
    // A second call returns the same id rather than making a new one.
    EXPECT_EQ(session.deviceId(), made);
    // Writes the defaults out so the new context below can read them from the home.
    ASSERT_TRUE(first.userDefaults().synchronize());
  }
  // A new context on the same home reads the saved file.
  plat::AppContext again(
      {.home = ctx.root() / "device", .resources = {}, .clock = ctx.sharedClock()});
  plat::AppContext::Scope scope(again);
  EXPECT_EQ(jq::SavedSession(again.userDefaults()).deviceId(), made);
}

TEST(SavedSessionTest, AnEmptyDeviceIdIsReplaced) {
  TestContext ctx;
  // An empty stored id counts as missing and is replaced by a fresh UUID.
  ctx.context().userDefaults().setString("defaultUUID", "");
  EXPECT_EQ(jq::SavedSession(ctx.context().userDefaults()).deviceId().size(), 36u);
}

}  // namespace
}  // namespace jqtest
