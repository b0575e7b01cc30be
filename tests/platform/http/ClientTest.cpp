/*
 * Tests that the shared Client runs several exchanges at once against the loopback test server,
 * that a connect limit ends only a connect that never completes, and that destroying a Client
 * drops its callbacks. FullListener gives a local port where a connect can be left waiting, which
 * the connect-limit test needs. The tests pump the main run loop through the fixture's waitFor,
 * move time only with the manual clock's advance, and keep held answers unsent until releaseHeld.
 */
#include "http/Client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "http/Request.h"
#include "tests/platform/http/HttpFixture.h"

namespace plat::http {
namespace {

using ClientTest = HttpFixture;

// A listening port of 127.0.0.1 whose backlog one unaccepted connection fills, so that further
// connects hang unanswered.
class FullListener {
 public:
  // Both sockets are created in the initializer list so the destructor always has descriptors to
  // close. Any failing step aborts the whole test process rather than leaving a half-built
  // listener. Binding to port 0 lets the kernel pick a free port, and getsockname writes the
  // chosen address back into `in` so the filler's connect targets it.
  FullListener() : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), filler_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof in;
    if (listener_ < 0 || filler_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&in), sizeof in) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&in), &length) != 0 || ::listen(listener_, 0) != 0 ||
        ::connect(filler_, reinterpret_cast<sockaddr*>(&in), sizeof in) != 0) {
      std::abort();
    }
    // sin_port is in network byte order; ntohs turns it into the number that goes into a URL.
    port_ = ntohs(in.sin_port);
  }
  ~FullListener() {
    ::close(filler_);
    ::close(listener_);
  }
  // A copy would hold the same two descriptors, and both destructors would close them.
  FullListener(const FullListener&) = delete;
  FullListener& operator=(const FullListener&) = delete;

  uint16_t port() const { return port_; }

 private:
  int listener_;
  int filler_;
  uint16_t port_ = 0;
};

// The held /slow answer keeps one exchange open while /a and /b are sent. Their ends can only
// arrive if exchanges do not queue behind each other. waitForRequests(1) makes sure /slow reached
// the server before the other two start. The 500 for /b still arrives as an answer.
TEST_F(ClientTest, ExchangesRunSideBySideAndEachGetsItsOwnAnswer) {
  jqtest::HttpAnswer slow = jqtest::HttpAnswer::of(200, "slow");
  slow.hold = true;
  server->setAnswer("/slow", slow);
  server->setAnswer("/a", jqtest::HttpAnswer::of(200, "first"));
  server->setAnswer("/b", jqtest::HttpAnswer::of(500, "second"));
  Client& client = Client::shared();
  Outcome slowOutcome;
  Outcome a;
  Outcome b;
  const Client::Handle held = client.send(Request(url("/slow")), slowOutcome.onEnd(), slowOutcome.onFail());
  ASSERT_TRUE(waitForRequests(1));
  const Client::Handle first = client.send(Request(url("/a")), a.onEnd(), a.onFail());
  const Client::Handle second = client.send(Request(url("/b")), b.onEnd(), b.onFail());
  ASSERT_TRUE(waitFor([&] { return a.ended() && b.ended(); }));
  EXPECT_EQ(asText(a.answer->body), "first");
  EXPECT_EQ(b.answer->status, 500);
  // The finished exchange's handle no longer runs, while the held one's still does.
  EXPECT_FALSE(first.isRunning());
  EXPECT_TRUE(held.isRunning());

  server->releaseHeld();
  ASSERT_TRUE(waitFor([&] { return slowOutcome.ended(); }));
  EXPECT_EQ(asText(slowOutcome.answer->body), "slow");
  // Each of the three outcomes is reported exactly once, through one callback or the other.
  EXPECT_EQ(slowOutcome.calls + a.calls + b.calls, 3);
}

// Time-out of 60 and connect limit of 5. Advancing the manual clock by exactly 5 ends the stalled
// connect as a timed-out failure, reported once. The second half connects to the real server, so
// moving 10 seconds past the same limit must not end it.
TEST_F(ClientTest, AConnectLimitEndsAConnectThatHangsButNotASlowAnswer) {
  const FullListener full;
  Request hanging("http://127.0.0.1:" + std::to_string(full.port()) + "/");
  hanging.setTimeout(60);
  hanging.setConnectTimeout(5);
  Outcome unreached;
  hanging.startAsynchronous(unreached.onEnd(), unreached.onFail());
  t.clock().advance(5);
  ASSERT_TRUE(unreached.failure);
  EXPECT_TRUE(unreached.failure->timedOut);
  EXPECT_EQ(unreached.calls, 1);

  jqtest::HttpAnswer slow = jqtest::HttpAnswer::of(200, "late");
  slow.hold = true;
  server->setAnswer("/slow", slow);
  Request request(url("/slow"));
  request.setTimeout(60);
  request.setConnectTimeout(5);
  Outcome outcome;
  request.startAsynchronous(outcome.onEnd(), outcome.onFail());
  ASSERT_TRUE(waitForRequests(1));
  // Connected: past the connect limit it keeps waiting for the answer.
  t.clock().advance(10);
  EXPECT_FALSE(outcome.ended());
  server->releaseHeld();
  ASSERT_TRUE(waitFor([&] { return outcome.ended(); }));
  ASSERT_TRUE(outcome.answer);
  EXPECT_EQ(request.responseString(), "late");
}

// The Client lives only inside the braces and goes away while its exchange is held. Releasing the
// answer and advancing 20 seconds gives any stray end or time-out a chance to run, yet no callback
// may fire.
TEST_F(ClientTest, AClientGoingAwayEndsItsExchangesUnreported) {
  jqtest::HttpAnswer silent;
  silent.hold = true;
  server->setAnswer("/silent", silent);
  Outcome outcome;
  {
    Client client(t.mainRunLoop());
    const Client::Handle handle = client.send(Request(url("/silent")), outcome.onEnd(), outcome.onFail());
    ASSERT_TRUE(waitForRequests(1));
  }
  server->releaseHeld();
  t.clock().advance(20);
  EXPECT_EQ(outcome.calls, 0);
}

}  // namespace
}  // namespace plat::http
