/*
 * Checks the account login that the client makes on a fresh TCP connection before its queued
 * packets go out. The server's holdOutput switch and forced login failures show three things: the
 * login answer releases the queue, a failed login keeps the queue until the next send, and a
 * server push of type 25 reopens a closed link and delivers, in order, what the server queued for
 * it.
 */
#include "ClientLinkFixture.h"
#include "testing/server/ServerPackets.h"

namespace jqtest {
namespace {

using LoginTest = ClientLinkFixture;

TEST_F(LoginTest, NeedAuthLogsInFirstAndTheAnswerReleasesTheQueue) {
  ASSERT_NO_FATAL_FAILURE(lookUp());
  server->holdOutput(true);
  heartbeatOn(Link::Tcp);
  // The login answer is made and held: until it reaches the client the heartbeat stays queued.
  ASSERT_TRUE(waitFor([&] { return server->heldCount() == 1; }));
  // Only the login has reached the TCP listener; the heartbeat is still the one packet in the
  // client's queue.
  EXPECT_EQ(server->count({.link = Link::Tcp}), 1u);
  EXPECT_EQ(links->tcp()->cachedData().size(), 1u);
  EXPECT_TRUE(server->isLoggedIn(kDemoJqid));

  server->holdOutput(false);
  ASSERT_TRUE(serverGot({.type = 3, .link = Link::Tcp}, 1));
  // Once released, the login (type 87, sub-type 12) arrives first and the heartbeat second.
  const auto taken = server->packets({.link = Link::Tcp});
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].type, 87);
  EXPECT_EQ(taken[0].subType, 12);
  EXPECT_EQ(taken[1].bytes, heartbeatPacket());
  ASSERT_TRUE(waitFor([&] { return heartbeats->answers == 1; }));
  EXPECT_TRUE(links->tcp()->cachedData().empty());
}

TEST_F(LoginTest, AFailedLoginHoldsTheQueueUntilTheNextSend) {
  ASSERT_NO_FATAL_FAILURE(lookUp());
  // With a forced failure the link stays up at status 2, and the heartbeat is neither sent nor
  // dropped.
  server->setLoginResults({.forcedFailure = 3});
  heartbeatOn(Link::Tcp);
  ASSERT_TRUE(waitFor([&] { return log.contains("NeedAuth Result:"); }));
  EXPECT_EQ(links->tcp()->tcpStatus(), 2);
  EXPECT_EQ(links->tcp()->cachedData().size(), 1u);
  EXPECT_EQ(server->count({.type = 3}), 0u);
  EXPECT_FALSE(server->isLoggedIn(kDemoJqid));

  // Any send on the connection takes the held packet along, without a second login.
  heartbeatOn(Link::Tcp);
  ASSERT_TRUE(serverGot({.type = 3, .link = Link::Tcp}, 2));
  EXPECT_EQ(server->count({.type = 87, .subType = 12}), 1u);
  EXPECT_TRUE(links->tcp()->cachedData().empty());
  // The wait for the login is over, so answers are passed on again.
  EXPECT_TRUE(waitFor([&] { return heartbeats->answers == 2; }));
}

TEST_F(LoginTest, Push25OpensTheLinkAndWhatTheServerHeldArrives) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  links->tcp()->closeSocket();
  ASSERT_TRUE(waitFor([&] {
    return !server->isLoggedIn(kDemoJqid) && server->count({.type = 28, .link = Link::Udp}) == 1;
  }));
  // Forgets the earlier login and close packets so the count below sees only the login made after
  // the push.
  server->clearPackets();

  server->queueForTcp(kDemoJqid,
                      ServerPackets::ftpAddress(R"({"ftpip":"127.0.0.9","ftpport":2121})"));
  server->queueForTcp(kDemoJqid, ServerPackets::synchronization({.mainType = 7,
                                                                 .protocol = 2,
                                                                 .subProtocol = 3,
                                                                 .extra = 42,
                                                                 .name = "部门"}));
  // After push25 the client logs in again on TCP, and the server writes both queued packets on
  // that stream.
  ASSERT_TRUE(server->push25(kDemoJqid));

  // Written in order on one stream: the notice arriving means the address came first.
  ASSERT_TRUE(waitFor([&] { return !sync->notices.empty(); }));
  ASSERT_EQ(sync->notices.size(), 1u);
  const SyncRecorder::Notice& notice = sync->notices[0];
  EXPECT_EQ(notice.maintype, 7);
  EXPECT_EQ(notice.protocol, 2);
  EXPECT_EQ(notice.subProtocol, 3);
  EXPECT_EQ(notice.ex, 42);
  EXPECT_EQ(notice.name, "部门");
  EXPECT_EQ(state->ftpip, "127.0.0.9");
  EXPECT_EQ(state->ftpprot, "2121");

  EXPECT_EQ(server->count({.type = 87, .subType = 12, .link = Link::Tcp}), 1u);
  EXPECT_TRUE(server->isLoggedIn(kDemoJqid));
  EXPECT_EQ(links->tcp()->tcpStatus(), 2);
}

}  // namespace
}  // namespace jqtest
