#include <functional>
#include <vector>

#include "ClientLinkFixture.h"

namespace jqtest {
namespace {

using FaultTest = ClientLinkFixture;

struct FaultCase {
  const char* name;
  Link link;
  std::function<void(TestServer&)> arm;
  // How many answers of the two heartbeats sent after arming reach the client.
  int delivered;
  // The answers are held at the server and let go later.
  bool late = false;
};

TEST_F(FaultTest, AFaultCostsAtMostTheFrameItHitsAndTheLinkGoesOn) {
  const std::vector<FaultCase> cases = {
      {"garbage before a TCP frame", Link::Tcp,
       [](TestServer& s) { s.garbageBeforeNextFrame(Link::Tcp); }, 2},
      {"garbage before a UDP frame", Link::Udp,
       [](TestServer& s) { s.garbageBeforeNextFrame(Link::Udp); }, 2},
      {"bad checksum on TCP", Link::Tcp, [](TestServer& s) { s.badChecksumOnNextFrame(Link::Tcp); },
       1},
      {"bad checksum on UDP", Link::Udp, [](TestServer& s) { s.badChecksumOnNextFrame(Link::Udp); },
       1},
      {"frame split over three writes", Link::Tcp, [](TestServer& s) { s.splitNextFrame({1, 9}); },
       2},
      {"two frames in one write", Link::Tcp,
       [](TestServer& s) { s.joinNextTwoFrames(Link::Tcp); }, 2},
      {"two frames in one datagram", Link::Udp,
       [](TestServer& s) { s.joinNextTwoFrames(Link::Udp); }, 2},
      {"401-byte datagram", Link::Udp, [](TestServer& s) { s.oversizeNextDatagram(); }, 1},
      {"dropped TCP answer", Link::Tcp, [](TestServer& s) { s.dropAnswers(1); }, 1},
      {"dropped UDP answer", Link::Udp, [](TestServer& s) { s.dropAnswers(1); }, 1},
      {"late TCP answers", Link::Tcp, [](TestServer& s) { s.holdOutput(true); }, 2, true},
      {"late UDP answers", Link::Udp, [](TestServer& s) { s.holdOutput(true); }, 2, true},
  };
  ASSERT_NO_FATAL_FAILURE(logIn());
  int marker = 0;
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = heartbeats->answers;
    c.arm(*server);
    heartbeatOn(c.link);
    heartbeatOn(c.link);
    if (c.late) {
      ASSERT_TRUE(waitFor([&] { return server->heldCount() == 2; }));
      ctx.clock().advance(5);
      server->holdOutput(false);
    }
    ASSERT_TRUE(waitFor([&] { return heartbeats->answers >= before + c.delivered; }));

    // A notice behind the answers on the same link: once it is in, every answer has come.
    ++marker;
    ASSERT_TRUE(server->pushSync(kDemoJqid, {.extra = marker}, c.link));
    ASSERT_TRUE(waitFor([&] { return !sync->notices.empty() && sync->notices.back().ex == marker; }));
    EXPECT_EQ(heartbeats->answers, before + c.delivered);
    EXPECT_EQ(links->tcp()->tcpStatus(), 2);
    EXPECT_TRUE(lookup->errors.empty());
  }
}

TEST_F(FaultTest, AConnectionClosedAtOnceIsDroppedAndTheNextSendConnectsAgain) {
  ASSERT_NO_FATAL_FAILURE(lookUp());
  server->acceptThenClose(Listener::Login);
  heartbeatOn(Link::Tcp);
  // The end of the stream closes the link, which tells the server over UDP and drops the queue.
  ASSERT_TRUE(serverGot({.type = 28, .link = Link::Udp}, 1));
  EXPECT_EQ(links->tcp()->tcpStatus(), 0);
  EXPECT_TRUE(links->tcp()->cachedData().empty());

  ASSERT_TRUE(server->clear());
  heartbeatOn(Link::Tcp);
  ASSERT_TRUE(waitFor([&] { return heartbeats->answers == 1; }));
  EXPECT_TRUE(server->isLoggedIn(kDemoJqid));
  EXPECT_EQ(server->count({.type = 3, .link = Link::Tcp}), 1u);
}

}  // namespace
}  // namespace jqtest
