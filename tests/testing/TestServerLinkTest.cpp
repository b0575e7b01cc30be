/*
 * Tests how the test server's login listener handles control packets over TCP and UDP: which
 * packet types it answers, how single answers can be switched off, and what it records. It also
 * covers pushes, which go to the UDP address learned from a member's heartbeat or along that
 * member's logged-in TCP connection. Each test drives the server through raw client sockets, then
 * checks the server's record of received packets, filtered by type, link and listener.
 */
#include <string>
#include <vector>

#include "ServerTest.h"
#include "link/byteStream.h"

namespace jqtest {
namespace {

class TestServerLinkTest : public ServerTest {
 protected:
  // A UDP socket whose heartbeat the server has answered, so pushes for `jqid` reach it.
  std::unique_ptr<RawUdpClient> heartbeatFrom(int32_t jqid) {
    auto udp = RawUdpClient::open();
    EXPECT_NE(udp, nullptr);
    // Returning null when the send fails lets callers stop with ASSERT_NE instead of using a dead
    // socket; the EXPECT above has already flagged a failed open.
    if (!udp || !udp->send(server->loginPort(), heartbeat(jqid))) return nullptr;
    // Waiting for the one-byte heartbeat answer ensures the server has stored this socket's
    // address before the caller pushes anything.
    EXPECT_EQ(udp->receive(), plat::Bytes{3});
    return udp;
  }
};

// Builds a token packet: type byte 24, the jqid, the text "token" behind an 8-bit length, then the
// demo organisation id.
plat::Bytes stoken(int32_t jqid) {
  jq::byteStream out;
  out.writeInt8(24);
  out.writeInt32(jqid);
  out.writeInt8LengthString("token");
  out.writeInt32(kDemoOrgid);
  return out.toBytes();
}

// One request sent over `link`, with the exact bytes expected back on the same socket.
struct ControlCase {
  const char* name;
  Link link;
  plat::Bytes request;
  plat::Bytes answer;
};

TEST_F(TestServerLinkTest, ControlPacketsGetTheirAnswers) {
  // Every type appears at most once per link, so a filter by type and link finds exactly one
  // record per case even though both sockets stay open across the loop.
  const std::vector<ControlCase> cases = {
      {"heartbeat on UDP", Link::Udp, heartbeat(kDemoJqid), {3}},
      {"token on UDP", Link::Udp, stoken(kDemoJqid), {24, 0}},
      {"heartbeat on TCP", Link::Tcp, heartbeat(kDemoJqid), {3}},
      {"stop on TCP", Link::Tcp, stopTcp(kDemoJqid), {28, 0}},
      {"token on TCP", Link::Tcp, stoken(kDemoJqid), {24, 0}},
  };
  auto tcp = connect(Listener::Login);
  auto udp = RawUdpClient::open();
  ASSERT_NE(tcp, nullptr);
  ASSERT_NE(udp, nullptr);
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.link == Link::Udp) {
      ASSERT_TRUE(udp->send(server->loginPort(), c.request));
      EXPECT_EQ(udp->receive(), c.answer);
    } else {
      ASSERT_TRUE(tcp->send(c.request));
      EXPECT_EQ(tcp->receive(), c.answer);
    }
    // The first request byte is the packet type, so the filter picks out only this case's record.
    const auto recorded = server->packets({.type = c.request[0], .link = c.link});
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].bytes, c.request);
    EXPECT_EQ(recorded[0].listener, Listener::Login);
    // The recorded peer port tells the two sockets apart, showing the packet was filed under the
    // socket that sent it.
    EXPECT_EQ(recorded[0].peer.port, c.link == Link::Udp ? udp->localPort() : tcp->localPort());
  }
}

TEST_F(TestServerLinkTest, TcpHeartbeatAnswerCanBeSwitchedOff) {
  auto tcp = connect(Listener::Login);
  ASSERT_NE(tcp, nullptr);
  // Switched off before anything is sent, so the heartbeat below is already affected.
  server->setAnswerTcpHeartbeat(false);
  // Answers leave in the order of the requests: the stop's answer coming first shows that the
  // heartbeat got none.
  ASSERT_TRUE(tcp->send(heartbeat(kDemoJqid)));
  ASSERT_TRUE(tcp->send(stopTcp(kDemoJqid)));
  EXPECT_EQ(tcp->receive(), (plat::Bytes{28, 0}));
  // The unanswered heartbeat is still recorded.
  EXPECT_EQ(server->count({.type = 3, .link = Link::Tcp}), 1u);

  // UDP heartbeats are answered all the same.
  auto udp = RawUdpClient::open();
  ASSERT_NE(udp, nullptr);
  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  EXPECT_EQ(udp->receive(), plat::Bytes{3});
}

TEST_F(TestServerLinkTest, StopAnswerCanBeSwitchedToSilence) {
  auto tcp = connect(Listener::Login);
  ASSERT_NE(tcp, nullptr);
  server->setAnswerStopTcp(false);
  ASSERT_TRUE(tcp->send(stopTcp(kDemoJqid)));
  ASSERT_TRUE(tcp->send(heartbeat(kDemoJqid)));
  // The stop produced no answer, so the first bytes to arrive are the heartbeat's answer.
  EXPECT_EQ(tcp->receive(), plat::Bytes{3});

  // After clear() the stop is answered again, so clear() also resets this switch.
  ASSERT_TRUE(server->clear());
  ASSERT_TRUE(tcp->send(stopTcp(kDemoJqid)));
  EXPECT_EQ(tcp->receive(), (plat::Bytes{28, 0}));
}

TEST_F(TestServerLinkTest, OtherPacketsAreRecordedOnly) {
  auto tcp = connect(Listener::Login);
  auto udp = RawUdpClient::open();
  ASSERT_NE(tcp, nullptr);
  ASSERT_NE(udp, nullptr);
  // Type 35 on TCP and a stop on UDP get no answer; each is followed by a heartbeat whose answer
  // shows nothing came before it.
  ASSERT_TRUE(tcp->send(offline(kDemoJqid)));
  ASSERT_TRUE(tcp->send(heartbeat(kDemoJqid)));
  EXPECT_EQ(tcp->receive(), plat::Bytes{3});
  ASSERT_TRUE(udp->send(server->loginPort(), stopTcp(kDemoJqid)));
  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  EXPECT_EQ(udp->receive(), plat::Bytes{3});

  const auto all = server->packets();
  // Records keep arrival order: offline, TCP heartbeat, UDP stop, UDP heartbeat.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].type, 35);
  EXPECT_EQ(all[0].link, Link::Tcp);
  EXPECT_EQ(all[2].type, 28);
  EXPECT_EQ(all[2].link, Link::Udp);
  EXPECT_EQ(server->count({.type = 3}), 2u);
  // The stop sent over UDP does not count as a TCP stop.
  EXPECT_EQ(server->count({.type = 28, .link = Link::Tcp}), 0u);
}

TEST_F(TestServerLinkTest, UdpHeartbeatTellsWherePushesGo) {
  // Before any heartbeat the server knows no UDP address, so a push has nowhere to go and fails.
  EXPECT_FALSE(server->udpPeer(kDemoJqid));
  EXPECT_FALSE(server->push25(kDemoJqid));

  auto udp = heartbeatFrom(kDemoJqid);
  ASSERT_NE(udp, nullptr);
  const auto peer = server->udpPeer(kDemoJqid);
  ASSERT_TRUE(peer);
  EXPECT_EQ(peer->port, udp->localPort());
  // Addresses are kept per jqid; another member's lookup stays empty.
  EXPECT_FALSE(server->udpPeer(kLinaJqid));
}

TEST_F(TestServerLinkTest, PushesCarryTheirFields) {
  auto udp = heartbeatFrom(kDemoJqid);
  ASSERT_NE(udp, nullptr);

  ASSERT_TRUE(server->push25(kDemoJqid));
  EXPECT_EQ(udp->receive(), plat::Bytes{25});

  ASSERT_TRUE(server->pushRequireLogin(kDemoJqid, 2));
  // Type 45 followed by the byte given as the second argument.
  EXPECT_EQ(udp->receive(), (plat::Bytes{45, 2}));

  const std::string ftp = R"({"ftpip":"127.0.0.1","ftpport":2121})";
  ASSERT_TRUE(server->pushFtpAddress(kDemoJqid, ftp));
  auto packet = udp->receive();
  ASSERT_TRUE(packet);
  jq::byteStream ftpIn(*packet);
  // Layout: type 126, a zero int32, then the JSON behind a 32-bit length; rest() of 0 shows
  // nothing trails it.
  EXPECT_EQ(ftpIn.readUInt8(), 126);
  EXPECT_EQ(ftpIn.readInt32(), 0);
  EXPECT_EQ(ftpIn.readInt32LengthString(), ftp);
  EXPECT_EQ(ftpIn.rest(), 0);

  // The values check field widths and signedness: -2 must survive a signed 8-bit field, and 70000
  // needs the full int32.
  ASSERT_TRUE(server->pushSync(
      kDemoJqid, {.mainType = 300, .protocol = 7, .subProtocol = -2, .extra = 70000, .name = "部门"}));
  packet = udp->receive();
  ASSERT_TRUE(packet);
  jq::byteStream syncIn(*packet);
  EXPECT_EQ(syncIn.readUInt8(), 200);
  EXPECT_EQ(syncIn.readInt32(), 0);
  EXPECT_EQ(syncIn.readInt16(), 300);
  EXPECT_EQ(syncIn.readInt8(), 7);
  EXPECT_EQ(syncIn.readInt8(), -2);
  EXPECT_EQ(syncIn.readInt32(), 70000);
  // The name is written as UTF-8 behind a 32-bit byte length.
  EXPECT_EQ(syncIn.readInt32LengthString(), "部门");
  EXPECT_EQ(syncIn.rest(), 0);

  const plat::Bytes any = {34, 0, 0, 0, 0, 1, 2, 3};
  // sendUdp forwards the bytes unchanged.
  ASSERT_TRUE(server->sendUdp(kDemoJqid, any));
  EXPECT_EQ(udp->receive(), any);

  // Pushes are not recorded: the record holds what the server received.
  EXPECT_EQ(server->count(), 1u);
}

TEST_F(TestServerLinkTest, PushesNeedAnAddressOrALogin) {
  // With neither a heartbeat nor a login, every push fails, over UDP and over TCP alike.
  EXPECT_FALSE(server->pushRequireLogin(kDemoJqid, 1));
  EXPECT_FALSE(server->pushFtpAddress(kDemoJqid, "{}"));
  EXPECT_FALSE(server->pushSync(kDemoJqid, {}));
  EXPECT_FALSE(server->sendUdp(kDemoJqid, {34}));
  EXPECT_FALSE(server->pushSync(kDemoJqid, {}, Link::Tcp));

  // A UDP address is no login, and a login is no UDP address.
  auto udp = heartbeatFrom(kDemoJqid);
  ASSERT_NE(udp, nullptr);
  // A known UDP address does not allow TCP sends.
  EXPECT_FALSE(server->sendTcp(kDemoJqid, {34}));
  LoginReply reply;
  auto tcp = loginByName("lina", "lina123", &reply);
  ASSERT_NE(tcp, nullptr);
  // Lina is logged in over TCP but never sent a UDP heartbeat, so a UDP push to her fails.
  EXPECT_FALSE(server->push25(kLinaJqid));
  // With Link::Tcp the push travels on the login connection and arrives there as type 200.
  ASSERT_TRUE(server->pushSync(kLinaJqid, {.name = "x"}, Link::Tcp));
  const auto packet = tcp->receive();
  ASSERT_TRUE(packet);
  EXPECT_EQ(packet->at(0), 200);
}

TEST_F(TestServerLinkTest, WaitForReturnsOnceThePacketsAreIn) {
  // With nothing recorded, waitFor gives up after the short timeout and returns false.
  EXPECT_FALSE(server->waitFor({.type = 35}, 1, std::chrono::milliseconds(10)));
  auto tcp = connect(Listener::Login);
  ASSERT_NE(tcp, nullptr);
  ASSERT_TRUE(tcp->send(offline(kDemoJqid)));
  ASSERT_TRUE(tcp->send(offline(kDemoJqid)));
  // Returns true once two matching packets are recorded, before the full wait runs out.
  EXPECT_TRUE(server->waitFor({.type = 35, .link = Link::Tcp}, 2, kWait));

  server->clearPackets();
  EXPECT_EQ(server->count(), 0u);
  EXPECT_TRUE(server->packets().empty());
}

}  // namespace
}  // namespace jqtest
