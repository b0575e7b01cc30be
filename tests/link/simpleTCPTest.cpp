/*
 * Drives the simpleTCP link against a local test server through the LinkFixture, whose received()
 * and packetCount() are checked after each send. Connections open on demand from writeData. A send
 * flagged kNeedAuth puts the account login request on the wire first and holds the queue until a
 * login answer comes. Idle time on the fixture clock makes the link ask to stop, and every close
 * stops the UDP side. The heartbeat protocol reports its answers to a counter that the fixture
 * registers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/Thread.h"
#include "link/protocol/AccountLoginRequest.h"
#include "link/protocol/protocal_heartbeat.h"
#include "link/simpleTCP.h"
#include "net/NetAddress.h"
#include "tests/link/LinkFixture.h"

namespace jq {
namespace {

using plat::Bytes;

// Keeps the last count handed to onHeartBeat rather than adding up calls, so answers == 1 means
// the protocol itself reported one.
struct HeartbeatCounter : heartbeat_event {
  void onHeartBeat(int count) override { answers = count; }
  int answers = 0;
};

class simpleTCPTest : public jqtest::LinkFixture {
 protected:
  // Registers the counter before any test sends, so heartbeats that pass the login gate are seen.
  simpleTCPTest() { links->getProtocal<protocal_heartbeat>()->setEventListener(heartbeats); }
  // Drops the redirect that the main-server test installs, so it cannot steer connects in later
  // tests.
  ~simpleTCPTest() override { plat::net::clearConnectRedirects(); }

  // Opens a connection without login and waits until packet `first` went over it.
  void connectPlain(const Bytes& first) {
    send(first, 0);
    ASSERT_TRUE(awaitPackets(1));
    ASSERT_EQ(received()[0], first);
  }

  // The link under test, taken from the fixture's link set.
  std::shared_ptr<simpleTCP> tcp = links->tcp();
  std::shared_ptr<HeartbeatCounter> heartbeats = std::make_shared<HeartbeatCounter>();
  // Two distinct requests, used to check ordering and which packet leads a connection.
  const Bytes packetA = request(60, {1});
  const Bytes packetB = request(61, {2});
};

TEST_F(simpleTCPTest, NeedAuthLogsInFirstAndALoginAnswerWithResultZeroReleasesTheQueue) {
  size_t connection = 0;
  // Both a loginAnswer(0) and a hand-built six-byte answer starting with 8 must release the held
  // packet. Each pass closes the socket first, so the next write opens a fresh connection.
  for (const Bytes& answer : {loginAnswer(0), Bytes{8, 0, 0, 0, 0, 0}}) {
    SCOPED_TRACE(answer[0]);
    tcp->closeSocket();
    EXPECT_EQ(
        tcp->writeData(packetA.data(), static_cast<int32_t>(packetA.size()), simpleTCP::kNeedAuth),
        0);
    // Waits for a connection beyond those counted so far, so the second pass cannot be satisfied
    // by the first pass's connection.
    ASSERT_TRUE(waitFor(
        [&] { return server.connections().size() > connection && server.packetCount() >= 1; }));
    ++connection;
    // Only the login request has arrived, so packetA waits behind it until the answer.
    EXPECT_EQ(received(), std::vector<Bytes>{AccountLoginRequest::fromLoginInfo()});

    server.send(answer);
    ASSERT_TRUE(awaitPackets(2));
    EXPECT_EQ(received()[1], packetA);
  }
}

TEST_F(simpleTCPTest, AFailedLoginHoldsTheQueueUntilTheNextSend) {
  // A login answer with result 1 must leave packetA queued.
  send(packetA, simpleTCP::kNeedAuth);
  ASSERT_TRUE(awaitPackets(1));
  server.send(loginAnswer(1));
  server.send({3});  // passed on once the login answer came, whatever its result
  // The heartbeat count proves the answer was read before the queue is checked.
  ASSERT_TRUE(waitFor([&] { return heartbeats->answers == 1; }));
  EXPECT_EQ(received().size(), 1u);
  EXPECT_EQ(tcp->cachedData().size(), 1u);

  // The next send releases the held packetA ahead of packetB.
  send(packetB, 0);
  ASSERT_TRUE(awaitPackets(3));
  EXPECT_EQ(received()[1], packetA);
  EXPECT_EQ(received()[2], packetB);
}

TEST_F(simpleTCPTest, PacketsBeforeTheLoginAnswerAreDropped) {
  send(packetA, simpleTCP::kNeedAuth);
  ASSERT_TRUE(awaitPackets(1));
  // This packet comes before any login answer, so it must not reach the heartbeat counter; only
  // the one after the answer counts.
  server.send({3});
  server.send({87, 0, 0, 0, 0, 12});  // too short to carry a result: no answer
  server.send({8, 0, 0});
  server.send(loginAnswer(0));
  server.send({3});
  ASSERT_TRUE(awaitPackets(2));
  ASSERT_TRUE(waitFor([&] { return heartbeats->answers >= 1; }));
  EXPECT_EQ(heartbeats->answers, 1);
  // The log shows the bytes in hex, so 87 appears as 57 and 12 appears as c.
  EXPECT_TRUE(log.contains("NeedAuth Result:57  0  0  0  0  c"));
  EXPECT_TRUE(log.contains("NeedAuth Result: 8  0  0"));
}

TEST_F(simpleTCPTest, SendsWhileConnectingAreQueuedAndGoOutInOrder) {
  send(packetA, 0);
  send(packetB, simpleTCP::kNeedAuth);  // the flag of a send that opens nothing counts for nothing
  EXPECT_TRUE(log.contains("tcp is not connected:[1]"));
  ASSERT_TRUE(awaitPackets(2));
  EXPECT_EQ(received(), (std::vector<Bytes>{packetA, packetB}));
  // leijiS adds up the bytes of both packets, so it counts payloads sent, not connections.
  EXPECT_EQ(state->leijiS, static_cast<int64_t>(packetA.size() + packetB.size()));
}

TEST_F(simpleTCPTest, AfterFortyIdleSecondsTheLinkAsksToStopAndClosesOnTheAnswer) {
  connectPlain(packetA);
  // At 40 seconds nothing new has gone out; the stop request appears only at 41.
  ctx.clock().advance(40);
  EXPECT_EQ(received().size(), 1u);
  ctx.clock().advance(1);
  ASSERT_TRUE(awaitPackets(2));
  EXPECT_EQ(received()[1], request(28));

  // The server's answer to the stop request makes the link stop UDP and close the socket.
  server.send({28, 0});
  ASSERT_TRUE(awaitUdpStop());
  ASSERT_TRUE(waitFor([&] { return server.last().peerClosed; }));
  EXPECT_EQ(tcp->tcpStatus(), jq_network::kDisconnected);
}

TEST_F(simpleTCPTest, WhileTheServerStaysSilentTheStopGoesAgainEvery41Seconds) {
  connectPlain(packetA);
  ctx.clock().advance(41);
  ASSERT_TRUE(awaitPackets(2));
  // 41 + 40 = 81 seconds sends nothing; the second stop request comes at 82, 41 seconds after the
  // first.
  ctx.clock().advance(40);
  EXPECT_EQ(received().size(), 2u);
  ctx.clock().advance(1);
  ASSERT_TRUE(awaitPackets(3));
  EXPECT_EQ(received()[2], request(28));
}

TEST_F(simpleTCPTest, AConnectFailureDropsTheQueueAndReachesTheLookup) {
  // Connects to a port that refuses, so the connect fails without any server involvement.
  state->loginServerPort = jqtest::TcpTestServer::refusingPort();
  state->isLogin = true;
  send(packetA, 0);
  ASSERT_TRUE(waitFor([&] { return !errors->errors.empty(); }));
  // The connect error code reaches the errors listener; the queued packetA is dropped and isLogin
  // is cleared.
  EXPECT_EQ(errors->errors, std::vector<int>{61});
  EXPECT_EQ(tcp->cachedData().size(), 0u);
  EXPECT_EQ(tcp->tcpStatus(), jq_network::kDisconnected);
  EXPECT_FALSE(state->isLogin);
}

TEST_F(simpleTCPTest, WithoutALoginServerTheMainServerIsUsedOnPort4665) {
  state->loginServer.reset();
  state->setServerIp("127.0.0.1");
  // Redirects the main server's port 4665 to the test server, so the connect succeeds, while
  // server() and port() still report the unredirected target.
  ASSERT_TRUE(plat::net::setConnectRedirect("127.0.0.1", 4665, "127.0.0.1", server.port()));
  send(packetA, 0);
  ASSERT_TRUE(awaitPackets(1));
  EXPECT_EQ(tcp->server(), "127.0.0.1");
  EXPECT_EQ(tcp->port(), 4665);
}

TEST_F(simpleTCPTest, ASendFromAnotherThreadGoesOutFromTheMainLoop) {
  plat::Thread worker("commitAddressBook", [&] { send(packetA, 0); });
  // Joins the worker before waiting, so the packet can only go out once the main loop runs.
  worker.join();
  ASSERT_TRUE(awaitPackets(1));
  EXPECT_EQ(received()[0], packetA);
}

TEST_F(simpleTCPTest, TheServerClosingEndsTheLinkAndTheNextSendReconnects) {
  connectPlain(packetA);
  server.hangUp();
  ASSERT_TRUE(awaitUdpStop());
  EXPECT_EQ(tcp->tcpStatus(), jq_network::kDisconnected);

  send(packetB, 0);
  // The second connection counts one packet, and that packet is packetB with no login ahead of it,
  // because its flag is 0.
  ASSERT_TRUE(
      waitFor([&] { return server.connections().size() == 2 && server.packetCount() == 1; }));
  EXPECT_EQ(received()[0], packetB);
}

TEST_F(simpleTCPTest, ClosingAClosedLinkStillTellsTheServerOverUdp) {
  // Closing a link that never opened still returns 0, stops UDP and writes the close line to the
  // log.
  EXPECT_EQ(tcp->closeSocket(), 0);
  ASSERT_TRUE(awaitUdpStop());
  EXPECT_TRUE(log.contains("关闭tcp"));
}

}  // namespace
}  // namespace jq
