/*
 * Drives jq::LinkDriver in the test process against a loopback TestServer. Before each test it
 * stores a saved session for the demo member and points the shared dm state at the lookup port.
 * The driver writes its status lines into an ostringstream that the tests search. Waits poll the
 * driver and the server's packet log while the manual clock stands still, and only explicit
 * advance calls move time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/LinkDriver.h"
#include "app/SavedSession.h"
#include "foundation/Clock.h"
#include "foundation/UserDefaults.h"
#include "link/dm.h"
#include "testing/TestContext.h"
#include "testing/server/TestServer.h"

namespace jqtest {
namespace {

// The JQ number the stored default account is expected to log in as.
constexpr int32_t kDemoJqid = 880001;

// A client with the demo member's saved session, aimed at the loopback server's lookup port.
class LinkDriverTest : public testing::Test {
 protected:
  void SetUp() override {
    server = TestServer::start();
    ASSERT_NE(server, nullptr);
    jq::SavedSession session(ctx.context().userDefaults());
    // Stores a default-constructed account; true means nothing was saved before, so this also
    // checks that the home starts empty.
    ASSERT_TRUE(session.storeIfMissing({}, "5.6.0215"));
    // dm is reached through getInstance, and the server address is set here before the driver is
    // created.
    const auto state = jq::dm::getInstance();
    state->setServerIp("127.0.0.1");
    state->setServerPort(server->lookupPort());
    driver = std::make_shared<jq::LinkDriver>(out);
  }

  bool printed(const std::string& text) const { return out.str().find(text) != std::string::npos; }
  // Turns the client's loop (real time for the server's answers, the clock standing still).
  bool awaitPrinted(const std::string& text) {
    // Each poll calls noticeFileServer before searching the output; gives up after 10 real
    // seconds.
    return ctx.clock().waitUntil(
        [&] {
          driver->noticeFileServer();
          return printed(text);
        },
        10.0);
  }
  // At least n matching packets, not exactly n.
  bool awaitCount(const PacketMatch& match, size_t n) {
    return ctx.clock().waitUntil([&] { return server->count(match) >= n; }, 10.0);
  }
  // Started, with the first beat answered on both links.
  void startAndLogIn() {
    driver->start();
    // The answer count reaches 2 once the UDP and TCP halves of the first beat have both been
    // answered.
    ASSERT_TRUE(awaitPrinted("jqclient: heartbeat answered (2)")) << out.str();
  }

  TestContext ctx;
  std::unique_ptr<TestServer> server;
  std::ostringstream out;
  std::shared_ptr<jq::LinkDriver> driver;
};

TEST_F(LinkDriverTest, TheLookupLeadsToTheLoginServerWhereTheFirstBeatLogsIn) {
  startAndLogIn();
  EXPECT_TRUE(printed("jqclient: login server 127.0.0.1:" + std::to_string(server->loginPort())));
  EXPECT_EQ(server->count({.type = 102, .listener = Listener::Lookup}), 1u);
  // The TCP half of the beat goes out only after the link's own login was answered.
  const auto tcp = server->packets({.link = Link::Tcp, .listener = Listener::Login});
  // Only two TCP packets reached the login listener: the login first, then the beat.
  ASSERT_EQ(tcp.size(), 2u);
  EXPECT_EQ(tcp[0].type, 87);
  EXPECT_EQ(tcp[0].subType, 12);
  EXPECT_EQ(tcp[1].type, 3);
  EXPECT_TRUE(server->isLoggedIn(kDemoJqid));
  EXPECT_EQ(server->count({.type = 3, .link = Link::Udp}), 1u);
}

TEST_F(LinkDriverTest, BeatsEveryTwentySeconds) {
  startAndLogIn();
  // Each advance of one interval should add one UDP beat. Answers count both links, so after beat
  // n the line reads 2n: 4, then 6.
  for (size_t beats = 2; beats <= 3; ++beats) {
    ctx.clock().advance(jq::LinkDriver::kHeartbeatInterval);
    ASSERT_TRUE(awaitCount({.type = 3, .link = Link::Udp}, beats));
    ASSERT_TRUE(awaitPrinted("heartbeat answered (" + std::to_string(2 * beats) + ")"))
        << out.str();
  }
  EXPECT_EQ(server->count({.type = 3, .link = Link::Udp}), 3u);
  EXPECT_EQ(server->count({.type = 3, .link = Link::Tcp}), 3u);
  // The link stayed up and logged in once.
  EXPECT_EQ(server->count({.type = 87, .subType = 12}), 1u);
}

TEST_F(LinkDriverTest, PrintsThePushesItSees) {
  startAndLogIn();
  // Pushes a login requirement of kind 1 to the logged-in member and expects the kind echoed in
  // the output.
  ASSERT_TRUE(server->pushRequireLogin(kDemoJqid, 1));
  EXPECT_TRUE(awaitPrinted("jqclient: server requires login (kind 1)")) << out.str();

  ASSERT_TRUE(server->pushSync(
      kDemoJqid, {.mainType = 3, .protocol = 1, .subProtocol = 2, .extra = 7, .name = "部门"}));
  EXPECT_TRUE(
      awaitPrinted("jqclient: sync notice maintype=3 protocol=1 SubProtocol=2 Ex=7 name=部门"))
      << out.str();

  ASSERT_TRUE(
      server->pushFtpAddress(kDemoJqid, R"({"ftpip":"10.1.2.3","ftpport":2121})", Link::Tcp));
  // The file server address goes as JSON over TCP; the driver prints its host and port.
  EXPECT_TRUE(awaitPrinted("jqclient: file server 10.1.2.3:2121")) << out.str();
}

TEST_F(LinkDriverTest, PrintsLinkErrors) {
  // With the lookup listener refusing, the driver should print the error code and never reach a
  // login server line.
  server->refuseConnections(Listener::Lookup);
  driver->start();
  EXPECT_TRUE(awaitPrinted("jqclient: link error 61")) << out.str();
  EXPECT_FALSE(printed("jqclient: login server "));
}

}  // namespace
}  // namespace jqtest
