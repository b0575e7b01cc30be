/*
 * Tests DatagramSocket on loopback: two endpoints trading datagrams, a receive with nothing
 * waiting, an empty datagram, and failure numbers. Each Endpoint's socket calls back on the main
 * run loop when a datagram waits, and the callback takes exactly one datagram into `got`. waitFor
 * pumps the loop under the manual clock until a condition holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/DatagramSocket.h"
#include "testing/TestContext.h"

namespace plat::net {
namespace {

constexpr double kWait = 10;

// A socket that takes each datagram in as soon as the loop finds it waiting.
struct Endpoint {
  std::unique_ptr<DatagramSocket> socket;
  std::vector<DatagramSocket::Received> got;
  SockAddrV4 address;
};

class DatagramSocketTest : public ::testing::Test {
 protected:
  // The callback uses endpoint.socket, which the assignment sets before the loop can call it.
  // localAddress is read after the optional bind, so a bound endpoint records its kernel-chosen
  // port.
  void open(Endpoint& endpoint, bool bound) {
    int error = -1;
    endpoint.socket =
        DatagramSocket::create([&endpoint] { endpoint.got.push_back(endpoint.socket->receive()); },
                               t.mainRunLoop(), RunLoop::Mode::Default, &error);
    ASSERT_EQ(error, 0);
    if (bound) ASSERT_EQ(endpoint.socket->bind(*SockAddrV4::fromDotted("127.0.0.1", 0)), 0);
    endpoint.address = *endpoint.socket->localAddress();
  }
  [[nodiscard]] bool waitFor(const std::function<bool()>& done) { return t.clock().waitUntil(done, kWait); }

  jqtest::TestContext t;
  Endpoint a;
  Endpoint b;
};

TEST_F(DatagramSocketTest, ExchangesDatagramsWithASecondSocket) {
  open(a, false);
  open(b, true);
  // Binding to port 0 must have produced a real port.
  ASSERT_NE(b.address.port, 0);

  int error = -1;
  EXPECT_EQ(a.socket->sendTo(asBytes("ping"), b.address, &error), 4);
  EXPECT_EQ(error, 0);
  ASSERT_TRUE(waitFor([&] { return !b.got.empty(); }));
  const DatagramSocket::Received ping = b.got.front();
  EXPECT_EQ(ping.platformError, 0);
  EXPECT_EQ(asText(ping.data), "ping");
  EXPECT_EQ(ping.from.dotted(), "127.0.0.1");
  // `a` was never bound, so its port is read again after the send instead of from a.address, which
  // was stored at open.
  EXPECT_EQ(ping.from.port, a.socket->localAddress()->port);

  EXPECT_EQ(b.socket->sendTo(asBytes("pong"), ping.from, &error), 4);
  ASSERT_TRUE(waitFor([&] { return !a.got.empty(); }));
  EXPECT_EQ(asText(a.got.front().data), "pong");
  EXPECT_EQ(a.got.front().from, b.address);
  // The pong does not echo back to `b`: it still holds only the ping.
  EXPECT_EQ(b.got.size(), 1u);
}

// receive does not block. With nothing waiting it returns the EAGAIN number and no data.
TEST_F(DatagramSocketTest, ReceivingWithNothingWaitingGives35) {
  open(b, true);
  const DatagramSocket::Received nothing = b.socket->receive();
  EXPECT_EQ(nothing.platformError, kPlatformEAGAIN);
  EXPECT_TRUE(nothing.data.empty());
}

TEST_F(DatagramSocketTest, AnEmptyDatagramIsNoError) {
  open(a, false);
  open(b, true);
  int error = -1;
  // Sending zero bytes returns 0, and the empty datagram arrives with no error and the sender's
  // port.
  EXPECT_EQ(a.socket->sendTo(ByteView(), b.address, &error), 0);
  ASSERT_TRUE(waitFor([&] { return !b.got.empty(); }));
  EXPECT_EQ(b.got.front().platformError, 0);
  EXPECT_TRUE(b.got.front().data.empty());
  EXPECT_EQ(b.got.front().from.port, a.socket->localAddress()->port);
}

TEST_F(DatagramSocketTest, FailuresGiveThePhonesNumbers) {
  open(a, false);
  open(b, true);
  // 70000 bytes is more than one UDP datagram can hold, so sendTo returns -1. The error is in the
  // platform numbering that ErrnoTest maps from EMSGSIZE.
  const Bytes tooLarge(70000, 1);
  int error = 0;
  EXPECT_EQ(a.socket->sendTo(tooLarge, b.address, &error), -1);
  EXPECT_EQ(error, 40);

  Endpoint c;
  open(c, false);
  // `b` already holds the address, so the bind fails with the number ErrnoTest maps from
  // EADDRINUSE.
  EXPECT_EQ(c.socket->bind(b.address), 48);
}

}  // namespace
}  // namespace plat::net
