/*
 * Checks each fault the test server can inject on its listeners and its outgoing frames: refused
 * or closed connections, garbage, bad checksums, split, joined, oversized, dropped and held
 * output. Faults are set on the shared server before a client connects or sends, take effect on
 * the next matching frame or answer, and clear() removes them all. Tests compare raw frames,
 * framed as kSmallFrame bytes for a one-byte packet, with the decoded packets that receive()
 * returns, and use the server's packet counts to wait until a request has been handled before
 * checking held output.
 */
#include <cerrno>
#include <vector>

#include "ServerTest.h"
#include "testing/server/FaultPlan.h"

namespace jqtest {
namespace {

// A one-byte packet makes a 26-byte frame: one cipher block and ten bytes of framing.
constexpr size_t kSmallFrame = 26;

// Assumes `bytes` starts with the whole garbage prefix; it only drops that many leading bytes.
plat::Bytes withGarbageRemoved(const plat::Bytes& bytes) {
  return plat::Bytes(bytes.begin() + FaultPlan::kGarbage.size(), bytes.end());
}

class TestServerFaultTest : public ServerTest {
 protected:
  // A login connection that has sent a heartbeat, once the server has handled it.
  std::unique_ptr<RawTcpClient> heartbeatOnTcp() {
    const PacketMatch tcpHeartbeat{.type = 3, .link = Link::Tcp};
    // Counting before connecting lets the wait below pass only for this connection's heartbeat,
    // not for one seen earlier.
    const size_t before = server->count(tcpHeartbeat);
    auto tcp = connect(Listener::Login);
    if (!tcp || !tcp->send(heartbeat(kDemoJqid))) return nullptr;
    EXPECT_TRUE(server->waitFor(tcpHeartbeat, before + 1, kWait));
    return tcp;
  }
};

TEST_F(TestServerFaultTest, RefusedListenerRefusesUntilCleared) {
  // Each listener is refused in turn while the other one must still accept, and clear() has to
  // restore the refused one.
  for (Listener refused : {Listener::Lookup, Listener::Login}) {
    SCOPED_TRACE(refused == Listener::Lookup ? "lookup" : "login");
    const Listener other = refused == Listener::Lookup ? Listener::Login : Listener::Lookup;
    const uint16_t port = refused == Listener::Lookup ? server->lookupPort() : server->loginPort();
    server->refuseConnections(refused);

    int error = 0;
    EXPECT_EQ(RawTcpClient::connect(port, &error), nullptr);
    EXPECT_EQ(error, ECONNREFUSED);
    EXPECT_NE(connect(other), nullptr);

    ASSERT_TRUE(server->clear());
    auto again = RawTcpClient::connect(port);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->send(refused == Listener::Lookup ? queryLoginServer() : heartbeat(kDemoJqid)));
    EXPECT_TRUE(again->receive());
  }
}

TEST_F(TestServerFaultTest, RefusedLoginListenerStillAnswersOnUdp) {
  server->refuseConnections(Listener::Login);
  auto udp = RawUdpClient::open();
  ASSERT_NE(udp, nullptr);
  // Refusing TCP connections on the login port leaves UDP on the same port answering.
  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  EXPECT_EQ(udp->receive(), plat::Bytes{3});
}

TEST_F(TestServerFaultTest, AcceptThenCloseEndsEachConnection) {
  server->acceptThenClose(Listener::Login);
  auto tcp = RawTcpClient::connect(server->loginPort());
  ASSERT_NE(tcp, nullptr);
  // The connection is accepted and then ended by the server, with no answer.
  EXPECT_TRUE(tcp->waitForEnd());

  // The lookup listener is not touched.
  auto lookup = connect(Listener::Lookup);
  ASSERT_NE(lookup, nullptr);
  ASSERT_TRUE(lookup->send(queryLoginServer()));
  EXPECT_TRUE(lookup->receive());
}

TEST_F(TestServerFaultTest, GarbageGoesBeforeTheNextFrameOnly) {
  auto udp = RawUdpClient::open();
  ASSERT_NE(udp, nullptr);
  server->garbageBeforeNextFrame(Link::Udp);
  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  const auto datagram = udp->receiveDatagram();
  ASSERT_TRUE(datagram);
  // The datagram is the garbage followed by one whole frame of kSmallFrame bytes.
  ASSERT_EQ(datagram->size(), FaultPlan::kGarbage.size() + kSmallFrame);
  EXPECT_TRUE(std::equal(FaultPlan::kGarbage.begin(), FaultPlan::kGarbage.end(), datagram->begin()));
  EXPECT_EQ((*datagram)[FaultPlan::kGarbage.size()], 0x02);

  // On TCP the reader skips the garbage and finds the packet; the frame after comes clean.
  server->garbageBeforeNextFrame(Link::Tcp);
  auto tcp = connect(Listener::Login);
  ASSERT_NE(tcp, nullptr);
  ASSERT_TRUE(tcp->send(heartbeat(kDemoJqid)));
  EXPECT_EQ(tcp->receive(), plat::Bytes{3});
  ASSERT_TRUE(tcp->send(heartbeat(kDemoJqid)));
  const auto clean = tcp->receiveRaw();
  ASSERT_TRUE(clean);
  EXPECT_EQ(clean->size(), kSmallFrame);
  // The clean TCP frame equals the UDP frame with its garbage removed, so the garbage only came
  // before the frame and did not change it.
  EXPECT_EQ(withGarbageRemoved(*datagram), *clean);
}

TEST_F(TestServerFaultTest, BadChecksumDamagesTheNextFrameOnly) {
  for (Link link : {Link::Tcp, Link::Udp}) {
    SCOPED_TRACE(link == Link::Tcp ? "TCP" : "UDP");
    server->badChecksumOnNextFrame(link);
    if (link == Link::Tcp) {
      auto tcp = connect(Listener::Login);
      ASSERT_NE(tcp, nullptr);
      ASSERT_TRUE(tcp->send(heartbeat(kDemoJqid)));
      ASSERT_TRUE(tcp->send(stopTcp(kDemoJqid)));
      // The damaged heartbeat answer is read as an empty packet.
      EXPECT_EQ(tcp->receive(), plat::Bytes());
      // The reader searches on from inside the damaged frame and may stumble on more false
      // starts before it finds the next frame.
      auto next = tcp->receive();
      // Up to 30 empty results are skipped before the stop answer must turn up.
      for (int falseStarts = 0; next && next->empty() && falseStarts < 30; ++falseStarts)
        next = tcp->receive();
      EXPECT_EQ(next, (plat::Bytes{28, 0}));
    } else {
      auto udp = RawUdpClient::open();
      ASSERT_NE(udp, nullptr);
      ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
      EXPECT_EQ(udp->receive(), plat::Bytes());
      // On UDP only the first datagram is damaged; the next heartbeat gets a clean {3}.
      ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
      EXPECT_EQ(udp->receive(), plat::Bytes{3});
    }
  }
}

TEST_F(TestServerFaultTest, SplitFrameLeavesInPiecesAsReleased) {
  server->holdOutput(true);
  // Cutting at offsets 2 and 9 of a 26-byte frame gives pieces of 2, 7 and 17 bytes, three held
  // writes.
  server->splitNextFrame({2, 9});
  auto tcp = heartbeatOnTcp();
  ASSERT_NE(tcp, nullptr);
  EXPECT_EQ(server->heldCount(), 3u);

  // Each piece is read alone: the next is not written before it is released.
  const std::vector<size_t> sizes = {2, 7, kSmallFrame - 9};
  for (size_t size : sizes) {
    EXPECT_EQ(server->releaseHeld(1), 1u);
    const auto piece = tcp->receiveRaw();
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->size(), size);
  }
  // The three pieces together decode as the heartbeat answer.
  EXPECT_EQ(tcp->receive(), plat::Bytes{3});
}

TEST_F(TestServerFaultTest, JoinedFramesShareOneWrite) {
  server->holdOutput(true);
  server->joinNextTwoFrames(Link::Tcp);
  auto tcp = heartbeatOnTcp();
  ASSERT_NE(tcp, nullptr);
  // Nothing is held yet: the first frame waits for the one it is to be joined with.
  EXPECT_EQ(server->heldCount(), 0u);
  ASSERT_TRUE(tcp->send(stopTcp(kDemoJqid)));
  ASSERT_TRUE(server->waitFor({.type = 28}, 1, kWait));
  EXPECT_EQ(server->heldCount(), 1u);
  server->holdOutput(false);
  EXPECT_EQ(tcp->receive(), plat::Bytes{3});
  EXPECT_EQ(tcp->receive(), (plat::Bytes{28, 0}));

  server->joinNextTwoFrames(Link::Udp);
  auto udp = RawUdpClient::open();
  ASSERT_NE(udp, nullptr);
  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  const auto datagram = udp->receiveDatagram();
  ASSERT_TRUE(datagram);
  // Both heartbeat answers come in one datagram of two frames, which the packager unpacks one
  // after the other.
  EXPECT_EQ(datagram->size(), 2 * kSmallFrame);
  jq::JqPackager packager;
  packager.appendData(*datagram);
  EXPECT_EQ(packager.unpack(true), plat::Bytes{3});
  EXPECT_EQ(packager.unpack(true), plat::Bytes{3});
}

TEST_F(TestServerFaultTest, OversizedDatagramStillStartsWithItsFrame) {
  server->oversizeNextDatagram();
  auto udp = RawUdpClient::open();
  ASSERT_NE(udp, nullptr);
  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  const auto datagram = udp->receiveDatagram();
  ASSERT_TRUE(datagram);
  // The datagram is padded to 401 bytes, and its first kSmallFrame bytes still decode as the
  // answer.
  EXPECT_EQ(datagram->size(), 401u);
  jq::JqPackager packager;
  packager.appendData(plat::ByteView(*datagram).first(kSmallFrame));
  EXPECT_EQ(packager.unpack(true), plat::Bytes{3});

  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  const auto next = udp->receiveDatagram();
  ASSERT_TRUE(next);
  // Only the next datagram is oversized; later ones are normal frames.
  EXPECT_EQ(next->size(), kSmallFrame);
}

TEST_F(TestServerFaultTest, DroppedAnswersAreNeverSent) {
  auto tcp = connect(Listener::Login);
  ASSERT_NE(tcp, nullptr);
  // The first two answers, to the heartbeat and the login, are dropped, so the stop answer is the
  // first to arrive.
  server->dropAnswers(2);
  ASSERT_TRUE(tcp->send(heartbeat(kDemoJqid)));
  ASSERT_TRUE(tcp->send(login("demo", "demo123")));
  ASSERT_TRUE(tcp->send(stopTcp(kDemoJqid)));
  EXPECT_EQ(tcp->receive(), (plat::Bytes{28, 0}));
  // The dropped login bound nothing.
  EXPECT_FALSE(server->isLoggedIn(kDemoJqid));
  // The login was still received and counted even though its answer was dropped.
  EXPECT_EQ(server->count({.type = 87, .subType = 12}), 1u);

  // Pushes are no answers.
  server->dropAnswers(1);
  auto udp = RawUdpClient::open();
  ASSERT_NE(udp, nullptr);
  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  // Waiting until the server has handled the UDP heartbeat means its answer has used up the one
  // drop; the push that follows must still arrive.
  ASSERT_TRUE(server->waitFor({.type = 3, .link = Link::Udp}, 1, kWait));
  ASSERT_TRUE(server->push25(kDemoJqid));
  EXPECT_EQ(udp->receive(), plat::Bytes{25});
}

TEST_F(TestServerFaultTest, HeldOutputWaitsUntilReleased) {
  server->holdOutput(true);
  auto tcp = heartbeatOnTcp();
  ASSERT_NE(tcp, nullptr);
  ASSERT_TRUE(tcp->send(stopTcp(kDemoJqid)));
  ASSERT_TRUE(server->waitFor({.type = 28}, 1, kWait));
  // Both answers are held and nothing has reached the client yet.
  EXPECT_EQ(server->heldCount(), 2u);
  EXPECT_FALSE(tcp->readable());

  EXPECT_EQ(server->releaseHeld(1), 1u);
  EXPECT_EQ(tcp->receive(), plat::Bytes{3});
  // Turning holding off sends what is still held.
  server->holdOutput(false);
  EXPECT_EQ(tcp->receive(), (plat::Bytes{28, 0}));
  EXPECT_EQ(server->heldCount(), 0u);
  // With nothing held, releasing returns 0.
  EXPECT_EQ(server->releaseHeld(), 0u);
}

TEST_F(TestServerFaultTest, ClearUndoesEveryFault) {
  server->acceptThenClose(Listener::Login);
  server->garbageBeforeNextFrame(Link::Tcp);
  server->badChecksumOnNextFrame(Link::Tcp);
  server->splitNextFrame({3});
  server->joinNextTwoFrames(Link::Tcp);
  server->dropAnswers(3);
  server->holdOutput(true);
  ASSERT_TRUE(server->clear());

  auto tcp = heartbeatOnTcp();
  ASSERT_NE(tcp, nullptr);
  const auto frame = tcp->receiveRaw();
  ASSERT_TRUE(frame);
  // Every fault was cleared, so the answer comes as one whole frame with no garbage, split or
  // join.
  EXPECT_EQ(frame->size(), kSmallFrame);
  EXPECT_EQ(tcp->receive(), plat::Bytes{3});
  EXPECT_EQ(server->heldCount(), 0u);
}

}  // namespace
}  // namespace jqtest
