/*
 * Tests StreamSocket on loopback against TestListener peers. The cases cover connecting,
 * exchanging bytes, the stream ending on a close or a reset, refused connects, blocking sends with
 * and without a time-out, invalidation from inside callbacks, and connect redirects. Each socket
 * reports through Callbacks into an Events record, compared as an ordered list of strings. waitFor
 * pumps the run loop under the manual clock. runOnce(0, Default) returning false shows the loop
 * handled nothing, so nothing is left being watched.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SystemLog.h"
#include "foundation/Thread.h"
#include "net/StreamSocket.h"
#include "testing/TestContext.h"
#include "tests/platform/net/TestListener.h"

namespace plat::net {
namespace {

constexpr double kWait = 10;

// What one socket reported, in order; consecutive data arrivals are joined.
struct Events {
  // Each entry is "connect:N", "writable", "end", or "data:" followed by every byte that arrived
  // since the last other event.
  std::vector<std::string> seen;

  void add(const std::string& event) { seen.push_back(event); }
  // An empty chunk means the stream ended. Successive chunks join into one entry, so "hel" then
  // "lo" reads "data:hello" however the reads split.
  void addData(ByteView data) {
    if (data.empty()) return add("end");
    // rfind with position 0 is a prefix test for an entry that is already data.
    if (seen.empty() || seen.back().rfind("data:", 0) != 0) seen.emplace_back("data:");
    seen.back() += asText(data);
  }
  size_t count(const std::string& event) const { return std::count(seen.begin(), seen.end(), event); }
  bool contains(const std::string& event) const { return count(event) > 0; }
};

class StreamSocketTest : public ::testing::Test {
 protected:
  ~StreamSocketTest() override { clearConnectRedirects(); }

  // The callbacks capture `into` by reference, so the Events must outlive the socket.
  std::shared_ptr<StreamSocket> makeSocket(Events& into) {
    StreamSocket::Callbacks callbacks;
    callbacks.onConnect = [&into](int error) { into.add("connect:" + std::to_string(error)); };
    callbacks.onData = [&into](ByteView data) { into.addData(data); };
    callbacks.onWritable = [&into] { into.add("writable"); };
    int error = -1;
    std::shared_ptr<StreamSocket> socket =
        StreamSocket::create(callbacks, loop(), RunLoop::Mode::Common, &error);
    EXPECT_EQ(error, 0);
    return socket;
  }

  // A socket connected to `listener`, and the listener's end of it.
  std::pair<std::shared_ptr<StreamSocket>, std::unique_ptr<jqtest::TestPeer>> connectTo(
      const jqtest::TestListener& listener, Events& into) {
    std::shared_ptr<StreamSocket> socket = makeSocket(into);
    EXPECT_EQ(socket->connect(listener.address()), 0);
    // Writable after the connect shows the connection is complete, so the listener's accept below
    // finds it.
    EXPECT_TRUE(waitFor([&] { return into.contains("writable"); }));
    return {socket, listener.accept()};
  }

  [[nodiscard]] bool waitFor(const std::function<bool()>& done) { return t.clock().waitUntil(done, kWait); }
  RunLoop& loop() { return t.mainRunLoop(); }

  jqtest::TestContext t;
  Events events;
};

TEST_F(StreamSocketTest, ConnectsAndExchangesBytesBothWays) {
  jqtest::TestListener listener;
  auto [socket, peer] = connectTo(listener, events);
  // The connect report comes before the first writable report.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"connect:0", "writable"}));
  EXPECT_EQ(socket->localAddress()->dotted(), "127.0.0.1");

  const StreamSocket::SendResult sent = socket->send(asBytes("hello"));
  EXPECT_EQ(sent.sent, 5u);
  EXPECT_EQ(sent.platformError, 0);
  EXPECT_EQ(peer->read(5), "hello");

  peer->write("world");
  ASSERT_TRUE(waitFor([&] { return events.contains("data:world"); }));
}

TEST_F(StreamSocketTest, PeerCloseEndsTheStreamOnce) {
  jqtest::TestListener listener;
  auto [socket, peer] = connectTo(listener, events);
  peer->write("bye");
  peer->close();

  ASSERT_TRUE(waitFor([&] { return events.contains("end"); }));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"connect:0", "writable", "data:bye", "end"}));
  // Nothing is watched any more: the ended stream does not keep the loop busy.
  EXPECT_FALSE(loop().runOnce(0, RunLoop::Mode::Default));
  // The end is reported once, and ending the stream does not invalidate the socket.
  EXPECT_EQ(events.count("end"), 1u);
  EXPECT_TRUE(socket->isValid());
}

TEST_F(StreamSocketTest, AResetConnectionEndsTheStreamWithALogLine) {
  SystemLogCapture log;
  jqtest::TestListener listener;
  auto [socket, peer] = connectTo(listener, events);
  // A linger of on with zero seconds makes the peer's close send a reset instead of an orderly
  // end. The log line carries the platform number that ErrnoTest maps from ECONNRESET.
  const linger abort{1, 0};
  ASSERT_EQ(::setsockopt(peer->native(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort), 0);
  peer->close();

  ASSERT_TRUE(waitFor([&] { return events.contains("end"); }));
  EXPECT_EQ(events.count("end"), 1u);
  EXPECT_TRUE(log.contains("StreamSocket: read failed, ending the stream: 54 - Connection reset by peer"));
}

TEST_F(StreamSocketTest, ARefusedConnectReports61) {
  jqtest::TestListener boundOnly(false);
  std::shared_ptr<StreamSocket> socket = makeSocket(events);
  // Refused at once or by the loop later: either way the caller sees 61, and only once.
  const int atOnce = socket->connect(boundOnly.address());
  // A result of 0 means the refusal is still pending and will come through onConnect.
  if (atOnce == 0) {
    ASSERT_TRUE(waitFor([&] { return !events.seen.empty(); }));
    EXPECT_EQ(events.seen, std::vector<std::string>{"connect:61"});
  } else {
    EXPECT_EQ(atOnce, 61);
    EXPECT_TRUE(events.seen.empty());
  }
  // In either branch the refused socket leaves nothing for the loop to watch.
  EXPECT_FALSE(loop().runOnce(0, RunLoop::Mode::Default));
}

TEST_F(StreamSocketTest, ALargeSendWaitsWhileThePeerReadsSlowly) {
  jqtest::TestListener listener(true, 4096);
  auto [socket, peer] = connectTo(listener, events);
  const int small = 4096;
  // A 4096-byte send buffer forces the 4 MiB send to wait on the peer again and again.
  ASSERT_EQ(::setsockopt(socket->native(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);

  std::string payload(4 * 1024 * 1024, '\0');
  // The pattern repeats every 251 bytes, which does not divide power-of-two chunk sizes, so moved
  // or dropped bytes show as a mismatch.
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i % 251);
  std::string received;
  {
    // The reader takes the payload in pieces while the send on this thread blocks, with a
    // 60-second limit. The Thread's scope closes before `received` is compared.
    Thread reader("slow reader", [&, &peer = peer] { received = peer->read(payload.size(), 1024); });
    const StreamSocket::SendResult sent = socket->send(asBytes(payload), 60);
    EXPECT_EQ(sent.sent, payload.size());
    EXPECT_EQ(sent.platformError, 0);
  }
  // Comparing with == keeps a failure from printing two 4 MiB strings.
  EXPECT_TRUE(received == payload);
}

TEST_F(StreamSocketTest, ASendThePeerNeverTakesStopsWithATimeOut) {
  jqtest::TestListener listener(true, 4096);
  auto [socket, peer] = connectTo(listener, events);
  const int small = 4096;
  ASSERT_EQ(::setsockopt(socket->native(), SOL_SOCKET, SO_SNDBUF, &small, sizeof small), 0);

  const std::string payload(16 * 1024 * 1024, 'x');
  // The peer never reads, so after 0.05 seconds the send stops partway and reports the time-out
  // number.
  const StreamSocket::SendResult sent = socket->send(asBytes(payload), 0.05);
  EXPECT_LT(sent.sent, payload.size());
  EXPECT_EQ(sent.platformError, kPlatformETIMEDOUT);
}

TEST_F(StreamSocketTest, SendingToAClosedPeerFailsWithoutEndingTheProcess) {
  jqtest::TestListener listener;
  auto [socket, peer] = connectTo(listener, events);
  peer->close();
  ASSERT_TRUE(waitFor([&] { return events.contains("end"); }));

  // The first bytes may still go out; the peer's reset then fails a later send.
  StreamSocket::SendResult sent;
  // Up to 1000 one-byte sends, stopping at the first error. The process must survive the write
  // that fails after the reset.
  for (int i = 0; i < 1000 && sent.platformError == 0; ++i) sent = socket->send(asBytes("x"));
  EXPECT_TRUE(sent.platformError == kPlatformEPIPE || sent.platformError == kPlatformECONNRESET)
      << sent.platformError;
}

// onConnect invalidates the socket, so the writable report that would follow the connect never
// comes. Afterwards the loop has nothing left to watch.
TEST_F(StreamSocketTest, InvalidatingInTheConnectCallbackStopsTheRest) {
  jqtest::TestListener listener;
  std::shared_ptr<StreamSocket> socket;
  StreamSocket::Callbacks callbacks;
  callbacks.onConnect = [&](int error) {
    events.add("connect:" + std::to_string(error));
    socket->invalidate();
  };
  callbacks.onWritable = [&] { events.add("writable"); };
  int error = 0;
  socket = StreamSocket::create(callbacks, loop(), RunLoop::Mode::Common, &error);
  ASSERT_EQ(socket->connect(listener.address()), 0);

  ASSERT_TRUE(waitFor([&] { return !events.seen.empty(); }));
  EXPECT_FALSE(loop().runOnce(0, RunLoop::Mode::Default));
  EXPECT_EQ(events.seen, std::vector<std::string>{"connect:0"});
  EXPECT_FALSE(socket->isValid());
}

TEST_F(StreamSocketTest, EventsAlreadyCollectedAreNotDeliveredAfterInvalidate) {
  jqtest::TestListener listener;
  std::shared_ptr<StreamSocket> second;
  StreamSocket::Callbacks callbacks;
  callbacks.onConnect = [&](int error) { events.add("connect:" + std::to_string(error)); };
  callbacks.onData = [&](ByteView data) {
    events.addData(data);
    second->invalidate();
  };
  int error = 0;
  const std::shared_ptr<StreamSocket> first =
      StreamSocket::create(callbacks, loop(), RunLoop::Mode::Common, &error);
  // The first socket's peer is accepted before connectTo accepts the second, so each peer belongs
  // to its own socket.
  ASSERT_EQ(first->connect(listener.address()), 0);
  ASSERT_TRUE(waitFor([&] { return events.contains("connect:0"); }));
  const std::unique_ptr<jqtest::TestPeer> firstPeer = listener.accept();
  Events secondEvents;
  auto [connected, secondPeer] = connectTo(listener, secondEvents);
  second = connected;

  // Both are readable before the loop looks, so one pass collects both; the first comes first.
  secondPeer->write("b");
  firstPeer->write("a");
  // poll waits until both sockets are readable, so the single runOnce below collects both
  // arrivals.
  for (const int fd : {first->native(), second->native()}) {
    pollfd readable{fd, POLLIN, 0};
    ASSERT_EQ(::poll(&readable, 1, static_cast<int>(kWait * 1000)), 1);
  }
  EXPECT_TRUE(loop().runOnce(0, RunLoop::Mode::Default));

  EXPECT_TRUE(events.contains("data:a"));
  // The second socket was invalidated while handling the first socket's data, so its
  // already-collected "b" is never reported.
  EXPECT_EQ(secondEvents.seen, (std::vector<std::string>{"connect:0", "writable"}));
  EXPECT_FALSE(second->isValid());
}

TEST_F(StreamSocketTest, AnInvalidatedSocketReportsNothingAndRefusesWork) {
  jqtest::TestListener listener;
  auto [socket, peer] = connectTo(listener, events);
  // Once invalidated, neither the peer's data nor its close is reported. connect and send return
  // the EBADF number, and localAddress is empty.
  socket->invalidate();
  peer->write("late");
  peer->close();

  EXPECT_FALSE(loop().runOnce(0, RunLoop::Mode::Default));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"connect:0", "writable"}));
  EXPECT_FALSE(socket->isValid());
  EXPECT_EQ(socket->connect(listener.address()), kPlatformEBADF);
  const StreamSocket::SendResult sent = socket->send(asBytes("x"));
  EXPECT_EQ(sent.sent, 0u);
  EXPECT_EQ(sent.platformError, kPlatformEBADF);
  EXPECT_EQ(socket->localAddress(), std::nullopt);
}

TEST_F(StreamSocketTest, ARedirectSendsTheConnectToTheTestsListener) {
  jqtest::TestListener listener;
  ASSERT_TRUE(setConnectRedirect("127.0.0.1", 4665, "127.0.0.1", listener.port()));
  std::shared_ptr<StreamSocket> socket = makeSocket(events);
  ASSERT_EQ(socket->connect(*SockAddrV4::fromDotted("127.0.0.1", 4665)), 0);
  ASSERT_TRUE(waitFor([&] { return !events.seen.empty(); }));
  EXPECT_EQ(events.seen.front(), "connect:0");

  const std::unique_ptr<jqtest::TestPeer> peer = listener.accept();
  ASSERT_EQ(socket->send(asBytes("via redirect")).platformError, 0);
  EXPECT_EQ(peer->read(12), "via redirect");
}

}  // namespace
}  // namespace plat::net
