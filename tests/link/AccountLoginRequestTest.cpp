/*
 * Checks the bytes of the account login request, type 87 sub-type 12, both when it is written from
 * explicit arguments and when it is built from the saved loginInfo defaults. A local decoder reads
 * the packet back field by field so tests can check single fields. The fixture puts a known jqid
 * and phone number into the shared dm state for logins by number.
 */
#include "link/protocol/AccountLoginRequest.h"

#include <gtest/gtest.h>

#include "foundation/UserDefaults.h"
#include "link/byteStream.h"
#include "link/dm.h"
#include "testing/TestContext.h"

namespace jq {
namespace {

struct DecodedLogin {
  int8_t type;
  int32_t sender;
  int8_t subType;
  int32_t restLength;
  int32_t restActual;
  int32_t orgid;
  int8_t kind;
  std::string account;
  std::string password;
  std::string deviceInfo;
};

// Reads the fields in write order and takes the remaining byte count right after the length field,
// so restLength can be compared with what actually follows; an unreadable string becomes "?", and
// any bytes left over fail the test.
DecodedLogin decode(const plat::Bytes& packet) {
  byteStream in(packet);
  DecodedLogin d{};
  d.type = in.readInt8();
  d.sender = in.readInt32();
  d.subType = in.readInt8();
  d.restLength = in.readInt32();
  d.restActual = in.rest();
  d.orgid = in.readInt32();
  d.kind = in.readInt8();
  d.account = in.readInt8LengthString().value_or("?");
  d.password = in.readInt8LengthString().value_or("?");
  d.deviceInfo = in.readInt32LengthString().value_or("?");
  EXPECT_EQ(in.rest(), 0);
  return d;
}

class AccountLoginRequestTest : public ::testing::Test {
 protected:
  AccountLoginRequestTest() {
    auto state = dm::getInstance();
    state->jqid = 880001;
    state->phoneNumber = "13800000000";
  }

  plat::UserDefaults& defaults() { return ctx.context().userDefaults(); }

  jqtest::TestContext ctx;
};

TEST_F(AccountLoginRequestTest, WritesTheWholeLayout) {
  const plat::Bytes packet = AccountLoginRequest::write(25, "pw", "al", "{}");
  const plat::Bytes expected = {
      87,   0,   0,   0,   0,       // type, sender 0
      12,   17,  0,   0,   0,       // sub-type, rest length 2 + 2 + 2 + 11
      25,   0,   0,   0,   5,       // organisation, account kind by name
      2,    'a', 'l', 2,   'p', 'w',  // account, password
      2,    0,   0,   0,   '{', '}',  // device info
  };
  EXPECT_EQ(packet, expected);
}

TEST_F(AccountLoginRequestTest, RestLengthCountsTheBytesAfterIt) {
  const std::string device(80, 'x');
  // Worked size: after the length field come orgid 4, kind 1, account 1+5, password 1+6 and device
  // 4+80, which is 102; type 1, sender 4, sub-type 1 and the length field 4 add 10, giving 112.
  const plat::Bytes packet = AccountLoginRequest::write(7, "secret", "alice", device);
  const DecodedLogin d = decode(packet);
  EXPECT_EQ(d.restLength, 102);
  EXPECT_EQ(d.restActual, 102);
  EXPECT_EQ(packet.size(), 112u);
  EXPECT_EQ(d.deviceInfo, device);
}

// An empty account switches to the by-number kind, puts the dm jqid in the sender field and sends
// the dm phone number as the account; a named account keeps sender 0.
TEST_F(AccountLoginRequestTest, AnEmptyAccountLogsInWithTheOwnNumber) {
  const DecodedLogin byNumber = decode(AccountLoginRequest::write(25, "pw", "", "{}"));
  EXPECT_EQ(byNumber.kind, AccountLoginRequest::kAccountByNumber);
  EXPECT_EQ(byNumber.sender, 880001);
  EXPECT_EQ(byNumber.account, "13800000000");

  const DecodedLogin byName = decode(AccountLoginRequest::write(25, "pw", "bob", "{}"));
  EXPECT_EQ(byName.kind, AccountLoginRequest::kAccountByName);
  EXPECT_EQ(byName.sender, 0);
  EXPECT_EQ(byName.account, "bob");
}

TEST_F(AccountLoginRequestTest, TheSavedLoginGivesTheSameBytesAsTheExplicitOne) {
  defaults().setString("defaultUUID", "6F9619FF-8B86-D011-B42D-00C04FC964FF");
  defaults().set("loginInfo", {{"accountNumber", "alice@25"},
                               {"passWord", "秘密123"},
                               {"platform", 70},
                               {"version", "5.6.0215"},
                               {"macAddress", "02:00:00:00:00:00"},
                               {"diviceName", "Alice's phone"},
                               {"orgid", "31"}});

  const LoginDeviceInfo device{"6F9619FF-8B86-D011-B42D-00C04FC964FF", 70, "5.6.0215",
                               "02:00:00:00:00:00", "Alice's phone"};
  // The saved record yields the same bytes as an explicit write: the account is the text before @,
  // the orgid comes from its own key, and the device info is the JSON of uuid, platform, version,
  // mac and name.
  const plat::Bytes saved = AccountLoginRequest::fromLoginInfo();
  EXPECT_EQ(saved, AccountLoginRequest::write(31, "秘密123", "alice", device.toJson()));

  const DecodedLogin d = decode(saved);
  EXPECT_EQ(d.orgid, 31);  // from "orgid", not from the text after "@"
  EXPECT_EQ(d.account, "alice");
  EXPECT_EQ(d.deviceInfo,
            R"({"uuid":"6F9619FF-8B86-D011-B42D-00C04FC964FF","platform":70,"version":"5.6.0215",)"
            R"("mac":"02:00:00:00:00:00","name":"Alice's phone"})");
}

TEST_F(AccountLoginRequestTest, ASavedAccountWithoutNameLogsInWithTheOwnNumber) {
  // Here orgid is saved as a number, where the test above saves it as text; both reach the
  // packet's orgid field.
  defaults().set("loginInfo", {{"accountNumber", "@25"}, {"passWord", "pw"}, {"orgid", 25}});
  const DecodedLogin d = decode(AccountLoginRequest::fromLoginInfo());
  EXPECT_EQ(d.kind, AccountLoginRequest::kAccountByNumber);
  EXPECT_EQ(d.sender, 880001);
  EXPECT_EQ(d.account, "13800000000");
  EXPECT_EQ(d.orgid, 25);
}

TEST_F(AccountLoginRequestTest, NothingSavedLogsInByNameWithThePhoneNumber) {
  const DecodedLogin d = decode(AccountLoginRequest::fromLoginInfo());
  EXPECT_EQ(d.kind, AccountLoginRequest::kAccountByName);
  EXPECT_EQ(d.sender, 0);
  EXPECT_EQ(d.account, "13800000000");
  EXPECT_EQ(d.orgid, 0);
  EXPECT_EQ(d.password, "");
  EXPECT_EQ(d.deviceInfo, R"({"uuid":"","platform":"","version":"","mac":"","name":""})");
}

}  // namespace
}  // namespace jq
