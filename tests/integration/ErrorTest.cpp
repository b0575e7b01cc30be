/*
 * Drives failing lookups and logins through the client links and checks what reaches the lookup
 * recorder: the error codes in order, the cleared isLogin flag, a TCP status of 0 and an empty
 * send queue. Two of the tests then clear the server and repeat the request, showing the failure
 * leaves nothing behind that blocks the next attempt.
 */
#include <vector>

#include "ClientLinkFixture.h"
#include "link/protocol/protocal_loginserver.h"

namespace jqtest {
namespace {

using ErrorTest = ClientLinkFixture;

TEST_F(ErrorTest, AnUnresolvableMainServerReachesTheLookupAndEndsTheLogin) {
  state->setServerIp("no-such-host.invalid");
  state->isLogin = true;
  links->getProtocal<jq::protocal_loginserver>()->QueryLoginServerInfo();
  // Both reports are awaited before comparing, so the full order, -3 then -8002, is checked.
  ASSERT_TRUE(waitFor([&] { return lookup->errors.size() >= 2; }));
  // The close that follows sends 28 over UDP, which has no server to go to yet.
  EXPECT_EQ(lookup->errors, (std::vector<int>{-3, -8002}));
  EXPECT_FALSE(state->isLogin);
  EXPECT_EQ(links->tcp()->tcpStatus(), 0);
  EXPECT_TRUE(lookup->servers.empty());
}

TEST_F(ErrorTest, ARefusedLookupReports61AndALaterQuerySucceeds) {
  server->refuseConnections(Listener::Lookup);
  state->isLogin = true;
  const auto query = links->getProtocal<jq::protocal_loginserver>();
  query->QueryLoginServerInfo();
  ASSERT_TRUE(waitFor([&] { return lookup->errors.size() >= 2; }));
  EXPECT_EQ(lookup->errors, (std::vector<int>{61, -8002}));
  EXPECT_FALSE(state->isLogin);
  EXPECT_TRUE(links->tcp()->cachedData().empty());

  // Wiping the server's records lets the second query's result be judged on its own.
  ASSERT_TRUE(server->clear());
  query->QueryLoginServerInfo();
  ASSERT_TRUE(waitFor([&] { return !lookup->servers.empty(); }));
  EXPECT_EQ(state->loginServerPort, server->loginPort());
}

TEST_F(ErrorTest, ARefusedLoginServerReports61AndDropsTheQueue) {
  ASSERT_NO_FATAL_FAILURE(lookUp());
  server->refuseConnections(Listener::Login);
  state->isLogin = true;
  heartbeatOn(Link::Tcp);
  ASSERT_TRUE(waitFor([&] { return !lookup->errors.empty(); }));
  EXPECT_EQ(lookup->errors, std::vector<int>{61});
  EXPECT_FALSE(state->isLogin);
  EXPECT_EQ(links->tcp()->tcpStatus(), 0);
  EXPECT_TRUE(links->tcp()->cachedData().empty());
  // The close still tells the login server, whose UDP side is up.
  ASSERT_TRUE(serverGot({.type = 28, .link = Link::Udp}, 1));

  ASSERT_TRUE(server->clear());
  heartbeatOn(Link::Tcp);
  ASSERT_TRUE(waitFor([&] { return heartbeats->answers == 1; }));
  // The reconnect succeeds without adding an error, so the list still holds only the first 61.
  EXPECT_EQ(lookup->errors, std::vector<int>{61});
  EXPECT_EQ(server->count({.type = 3, .link = Link::Tcp}), 1u);
}

}  // namespace
}  // namespace jqtest
