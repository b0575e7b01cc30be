/*
 * Tests the test server's lookup and login listeners. A lookup query returns the login listener's
 * address and port. A login by name or by number is judged against the demo organisation and
 * answered with result codes, member fields and a login JSON. Further tests cover overriding
 * results and JSON until clear(), per-jqid TCP packets queued for the next successful login, and
 * sendTcp reaching only the latest live login of a jqid.
 */
#include <string>
#include <vector>

#include "ServerTest.h"
#include "foundation/Json.h"
#include "link/byteStream.h"

namespace jqtest {
namespace {

struct LoginCase {
  const char* name;
  // Empty: kind 3 with `jqid` and `phone` as the client state holds them.
  std::string account;
  int32_t jqid;
  std::string phone;
  std::string password;
  int32_t orgid;
  // Expected result code in the reply.
  int result;
  // Expected sender jqid: 0 when a name login fails, but the requested number even when a number
  // login fails.
  int32_t sender;
};

// The case names give each code's meaning: 0 success, 3 wrong password, 2 unknown account or a
// phone that belongs to another member, 4 wrong organisation.
const std::vector<LoginCase> kLoginCases = {
    {"by name", "demo", 0, "", "demo123", kDemoOrgid, 0, kDemoJqid},
    {"by name, wrong password", "demo", 0, "", "demo1234", kDemoOrgid, 3, 0},
    {"by name, unknown account", "nobody", 0, "", "demo123", kDemoOrgid, 2, 0},
    {"by name, another organisation", "demo", 0, "", "demo123", 26, 4, 0},
    {"by number", "", kLinaJqid, "13800000002", "lina123", kDemoOrgid, 0, kLinaJqid},
    {"by number, wrong password", "", kLinaJqid, "13800000002", "demo123", kDemoOrgid, 3, kLinaJqid},
    {"by number, another member's phone", "", kLinaJqid, "13800000001", "lina123", kDemoOrgid, 2, kLinaJqid},
};

class TestServerLoginTest : public ServerTest {};

TEST_F(TestServerLoginTest, LookupNamesTheLoginServer) {
  auto lookup = connect(Listener::Lookup);
  ASSERT_NE(lookup, nullptr);
  ASSERT_TRUE(lookup->send(queryLoginServer()));
  const auto answer = lookup->receive();
  ASSERT_TRUE(answer);

  jq::byteStream in(*answer);
  // Answer layout: type 102, the address behind a 32-bit length, then the port as int32, with
  // nothing after.
  EXPECT_EQ(in.readUInt8(), 102);
  EXPECT_EQ(in.readInt32LengthString(), "127.0.0.1");
  EXPECT_EQ(in.readInt32(), server->loginPort());
  EXPECT_EQ(in.rest(), 0);

  const auto recorded = server->packets({.type = 102});
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].link, Link::Tcp);
  EXPECT_EQ(recorded[0].listener, Listener::Lookup);
  EXPECT_EQ(recorded[0].peer.dotted(), "127.0.0.1");
  EXPECT_EQ(recorded[0].peer.port, lookup->localPort());
  EXPECT_EQ(recorded[0].bytes, queryLoginServer());
}

TEST_F(TestServerLoginTest, AnswersEachLoginFromTheDemoOrganisation) {
  for (const LoginCase& c : kLoginCases) {
    SCOPED_TRACE(c.name);
    // Set for every case, so a name case (jqid 0, empty phone) does not inherit the number left by
    // the previous case.
    setClientNumber(c.jqid, c.phone);
    auto connection = connect(Listener::Login);
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(connection->send(login(c.account, c.password, "device-1", c.orgid)));
    const auto answer = connection->receive();
    ASSERT_TRUE(answer);
    const LoginReply reply = LoginReply::read(*answer);

    EXPECT_EQ(reply.subType, 12);
    EXPECT_EQ(reply.result, c.result);
    EXPECT_EQ(reply.sender, c.sender);
    EXPECT_EQ(reply.left, 0);
    // Organisation fields are checked only on success; failed replies are checked just for code,
    // sender and `left`.
    if (c.result == 0) {
      EXPECT_TRUE(server->isLoggedIn(c.sender));
      EXPECT_EQ(reply.orgid, kDemoOrgid);
      EXPECT_EQ(reply.name, "青禾软件科技有限公司");
      EXPECT_EQ(reply.shortname, "青禾科技");
      EXPECT_EQ(reply.address, "127.0.0.1");
      EXPECT_EQ(reply.port, server->loginPort());
    }
  }
  // Each attempt, successful or not, is recorded once as type 87 subtype 12 on TCP, so the count
  // matches the table size.
  EXPECT_EQ(server->count({.type = 87, .subType = 12, .link = Link::Tcp}), kLoginCases.size());
}

TEST_F(TestServerLoginTest, SuccessfulAnswerCarriesTheMemberAndTheLoginJson) {
  LoginReply reply;
  auto connection = loginByName("demo", "demo123", &reply);
  ASSERT_NE(connection, nullptr);

  EXPECT_EQ(reply.usertype, 0);
  EXPECT_EQ(reply.version, 1);
  EXPECT_EQ(reply.servertype, 0);
  EXPECT_EQ(reply.keyurl, "");
  EXPECT_EQ(reply.exCount, 0);
  // Compared as a whole string, so key order matters; without a device argument loginByName uses
  // "device-1", which is the only entry in `uuidlist`.
  EXPECT_EQ(reply.json,
            "{\"orgmsgid\":1,\"phone\":\"13800000001\",\"orgtype\":1,"
            "\"homepage\":{\"name\":\"工作台\",\"order\":3},\"address\":{\"name\":\"通讯录\",\"order\":2},"
            "\"msg\":{\"name\":\"消息\",\"order\":1},\"setup\":{\"name\":\"我的\",\"order\":4},"
            "\"uuidlist\":[{\"uuid\":\"device-1\",\"name\":\"测试手机\",\"platform\":70}]}");
}

TEST_F(TestServerLoginTest, DeviceListHoldsEachDeviceOfTheAccountOnce) {
  LoginReply reply;
  // `reply` keeps the third answer; logging in again from device-1 adds no second entry, and
  // first-login order is kept.
  for (const char* uuid : {"device-1", "device-2", "device-1"}) {
    ASSERT_NE(loginByName("demo", "demo123", &reply, uuid), nullptr);
  }
  const auto json = plat::parseObject(reply.json);
  ASSERT_TRUE(json);
  std::vector<std::string> uuids;
  for (const auto& device : json->at("uuidlist")) uuids.push_back(device.at("uuid").get<std::string>());
  EXPECT_EQ(uuids, (std::vector<std::string>{"device-1", "device-2"}));

  // Another account's devices are its own.
  ASSERT_NE(loginByName("lina", "lina123", &reply, "device-3"), nullptr);
  // Lina's list holds only device-3, none of demo's devices.
  EXPECT_EQ(plat::parseObject(reply.json)->at("uuidlist").size(), 1u);
}

TEST_F(TestServerLoginTest, ResultAndJsonCanBeSetUntilCleared) {
  LoginResults results;
  // A forced failure overrides even a correct password, and the account is not marked logged in.
  results.forcedFailure = 5;
  results.wrongPassword = 1;
  server->setLoginResults(results);
  LoginReply reply;
  ASSERT_NE(loginByName("demo", "demo123", &reply), nullptr);
  EXPECT_EQ(reply.result, 5);
  EXPECT_FALSE(server->isLoggedIn(kDemoJqid));

  // With the forced result reset, wrongPassword replaces the default code 3 for a bad password.
  results.forcedFailure.reset();
  server->setLoginResults(results);
  ASSERT_NE(loginByName("demo", "wrong", &reply), nullptr);
  EXPECT_EQ(reply.result, 1);

  // The login JSON is sent verbatim, valid JSON or not.
  server->setLoginJson("not json");
  ASSERT_NE(loginByName("demo", "demo123", &reply), nullptr);
  EXPECT_EQ(reply.result, 0);
  EXPECT_EQ(reply.json, "not json");

  // clear() brings back the default result codes and the generated JSON.
  ASSERT_TRUE(server->clear());
  ASSERT_NE(loginByName("demo", "wrong", &reply), nullptr);
  EXPECT_EQ(reply.result, 3);
  ASSERT_NE(loginByName("demo", "demo123", &reply), nullptr);
  EXPECT_EQ(reply.json.substr(0, 12), "{\"orgmsgid\":");
}

TEST_F(TestServerLoginTest, QueuedPacketsFollowTheNextSuccessfulLoginOnly) {
  const plat::Bytes first = {34, 1, 2, 3};
  const plat::Bytes second = {200, 0, 0, 0, 0, 9};
  // Queues are per jqid, so Lina's packet is never sent to demo's connection.
  server->queueForTcp(kDemoJqid, first);
  server->queueForTcp(kDemoJqid, second);
  server->queueForTcp(kLinaJqid, {37});

  // A failed login gets nothing after its answer: the heartbeat's answer comes next.
  LoginReply reply;
  auto failed = loginByName("demo", "wrong", &reply);
  ASSERT_NE(failed, nullptr);
  // A heartbeat answer arriving straight after the failed reply shows that the failure left the
  // queue in place.
  ASSERT_TRUE(failed->send(heartbeat(kDemoJqid)));
  EXPECT_EQ(failed->receive(), plat::Bytes{3});

  auto connection = loginByName("demo", "demo123", &reply);
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(reply.result, 0);
  // Queued packets follow the login reply in the order they were queued.
  EXPECT_EQ(connection->receive(), first);
  EXPECT_EQ(connection->receive(), second);

  // Delivered once: the next login of the same account finds nothing waiting.
  auto again = loginByName("demo", "demo123", &reply);
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(again->send(heartbeat(kDemoJqid)));
  EXPECT_EQ(again->receive(), plat::Bytes{3});
}

TEST_F(TestServerLoginTest, SendTcpUsesTheLatestLoginOfTheJqNumber) {
  EXPECT_FALSE(server->sendTcp(kDemoJqid, {34}));

  LoginReply reply;
  auto older = loginByName("demo", "demo123", &reply);
  auto newer = loginByName("demo", "demo123", &reply);
  ASSERT_NE(older, nullptr);
  ASSERT_NE(newer, nullptr);
  // Closing the older connection leaves the newer one as the only live login for the jqid.
  older.reset();

  ASSERT_TRUE(server->sendTcp(kDemoJqid, {34, 7}));
  EXPECT_EQ(newer->receive(), (plat::Bytes{34, 7}));
  // With Link::Tcp the FTP push also goes to the newest connection.
  ASSERT_TRUE(server->pushFtpAddress(kDemoJqid, "{}", Link::Tcp));
  const auto ftp = newer->receive();
  ASSERT_TRUE(ftp);
  EXPECT_EQ(ftp->at(0), 126);
}

TEST_F(TestServerLoginTest, ClosedConnectionIsNoLongerLoggedIn) {
  LoginReply reply;
  auto connection = loginByName("demo", "demo123", &reply);
  ASSERT_NE(connection, nullptr);
  ASSERT_TRUE(server->isLoggedIn(kDemoJqid));

  connection.reset();
  // The server notices the close on its own schedule, so the test waits for the logged-in state to
  // turn false rather than checking at once.
  EXPECT_TRUE(server->waitForLogin(kDemoJqid, false, kWait));
  EXPECT_FALSE(server->sendTcp(kDemoJqid, {34}));
}

}  // namespace
}  // namespace jqtest
