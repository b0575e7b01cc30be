/*
 * Moves the test clock forward 41 seconds after login and checks that the client then sends type
 * 28 on TCP. When the server answers, the link drops to status 0 and the close goes out on UDP;
 * while the server stays silent, the client asks again every 41 seconds and keeps status 2.
 */
#include "ClientLinkFixture.h"

namespace jqtest {
namespace {

using IdleTest = ClientLinkFixture;

TEST_F(IdleTest, AfterFortyOneQuietSecondsTheServerLetsTheLinkGo) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  ctx.clock().advance(41);
  ASSERT_TRUE(serverGot({.type = 28, .link = Link::Tcp}, 1));
  ASSERT_TRUE(waitFor([&] {
    return links->tcp()->tcpStatus() == 0 && server->count({.type = 28, .link = Link::Udp}) == 1;
  }));
  EXPECT_TRUE(waitFor([&] { return !server->isLoggedIn(kDemoJqid); }));
  EXPECT_EQ(server->count({.type = 28, .link = Link::Tcp}), 1u);
}

TEST_F(IdleTest, ASilentServerIsAskedAgainEveryFortyOneSeconds) {
  ASSERT_NO_FATAL_FAILURE(logIn());
  server->setAnswerStopTcp(false);
  ctx.clock().advance(41);
  ASSERT_TRUE(serverGot({.type = 28, .link = Link::Tcp}, 1));
  ctx.clock().advance(41);
  ASSERT_TRUE(serverGot({.type = 28, .link = Link::Tcp}, 2));
  EXPECT_EQ(links->tcp()->tcpStatus(), 2);

  server->setAnswerStopTcp(true);
  ctx.clock().advance(41);
  ASSERT_TRUE(waitFor([&] {
    return links->tcp()->tcpStatus() == 0 && server->count({.type = 28, .link = Link::Udp}) == 1;
  }));
  // Three type-28 packets: two unanswered and the one that was answered.
  EXPECT_EQ(server->count({.type = 28, .link = Link::Tcp}), 3u);
}

}  // namespace
}  // namespace jqtest
