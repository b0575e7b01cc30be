/*
 * Checks how the client finds its login server: a type-102 query on the lookup listener answers
 * with an address, the state and the UDP link take that address over, and the lookup's TCP
 * connection is closed. When no login server is known, the TCP link instead connects to port 4665
 * on the main server, which the test redirects to the login listener.
 */
#include <string>
#include <utility>
#include <vector>

#include "ClientLinkFixture.h"
#include "link/PacketHeader.h"
#include "link/protocol/protocal_loginserver.h"
#include "net/NetAddress.h"

namespace jqtest {
namespace {

using LookupTest = ClientLinkFixture;

TEST_F(LookupTest, TheMainServerNamesTheLoginServerAndTheLinksMoveThere) {
  links->getProtocal<jq::protocal_loginserver>()->QueryLoginServerInfo();
  ASSERT_TRUE(waitFor([&] { return !lookup->servers.empty(); }));

  const std::pair<std::string, int> loginServer{"127.0.0.1", server->loginPort()};
  EXPECT_EQ(lookup->servers, std::vector{loginServer});
  EXPECT_EQ(state->loginServer, "127.0.0.1");
  EXPECT_EQ(state->loginServerPort, server->loginPort());
  const auto asked = server->packets({.type = 102});
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].link, Link::Tcp);
  EXPECT_EQ(asked[0].listener, Listener::Lookup);

  // The lookup connection is done with; its close reaches the login server over UDP.
  EXPECT_EQ(links->tcp()->tcpStatus(), 0);
  ASSERT_TRUE(serverGot({.type = 28, .link = Link::Udp}, 1));
  // The close is a bare request header of type 28 with no body.
  EXPECT_EQ(server->packets({.type = 28})[0].bytes, jq::PacketHeader::request(28));
  EXPECT_EQ(links->udp()->serverAddress(), "127.0.0.1");
  EXPECT_EQ(links->udp()->serverPort(), server->loginPort());

  heartbeatOn(Link::Udp);
  ASSERT_TRUE(waitFor([&] { return heartbeats->answers == 1; }));
  const auto beats = server->packets({.type = 3});
  ASSERT_EQ(beats.size(), 1u);
  EXPECT_EQ(beats[0].link, Link::Udp);
  EXPECT_EQ(beats[0].bytes, heartbeatPacket());
  // The server records the heartbeat's source as the client's UDP peer for this account.
  EXPECT_EQ(server->udpPeer(kDemoJqid), beats[0].peer);
  EXPECT_TRUE(lookup->errors.empty());
}

TEST_F(LookupTest, WithoutALoginServerTheTcpLinkUsesTheMainServerOnPort4665) {
  ASSERT_FALSE(state->loginServer);
  // The redirect lets a connect to 4665 reach the test server while the link still reports 4665 as
  // its port.
  ASSERT_TRUE(plat::net::setConnectRedirect("127.0.0.1", 4665, "127.0.0.1", server->loginPort()));

  heartbeatOn(Link::Tcp);
  ASSERT_TRUE(waitFor([&] { return heartbeats->answers == 1; }));
  EXPECT_EQ(links->tcp()->server(), "127.0.0.1");
  EXPECT_EQ(links->tcp()->port(), 4665);
  const auto taken = server->packets({.link = Link::Tcp});
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].type, 87);
  EXPECT_EQ(taken[0].subType, 12);
  EXPECT_EQ(taken[1].bytes, heartbeatPacket());
  for (const ReceivedPacket& packet : taken) EXPECT_EQ(packet.listener, Listener::Login);
  EXPECT_TRUE(server->isLoggedIn(kDemoJqid));
}

}  // namespace
}  // namespace jqtest
