/*
 * Exercises simpleUDP against a UDP test peer on the main run loop. The link's socket opens on the
 * first send toward the login server from the shared dm state. Incoming datagrams are split into
 * JqPackager frames and handed to a recording delegate together with the sender address. Errors
 * are reported as codes through the same delegate. A helper finds the link's socket descriptor
 * under /proc so one test can empty that socket behind the link's back. Every wait runs the
 * context clock with a bound of 10.0.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/SystemLog.h"
#include "foundation/Thread.h"
#include "foundation/UserDefaults.h"
#include "link/JqPackager.h"
#include "link/dm.h"
#include "link/simpleUDP.h"
#include "testing/TestContext.h"
#include "tests/link/UdpTestPeer.h"

namespace jq {
namespace {

using plat::Bytes;

// onRecvData fills packets and senders in step, so index i of each belongs to the same frame;
// connected counts onConnected calls.
struct RecordingDelegate : simpleUDP_delegate {
  void onRecvData(const Bytes& data, const Bytes& from) override {
    packets.push_back(data);
    senders.push_back(from);
  }
  void onConnected() override { ++connected; }
  void onError(int code) override { errors.push_back(code); }

  std::vector<Bytes> packets;
  std::vector<Bytes> senders;
  int connected = 0;
  std::vector<int> errors;
};

// A packet of `size` bytes whose bytes count up from `first`.
Bytes packetOf(size_t size, uint8_t first) {
  Bytes packet(size);
  // The cast wraps past 255, so a 383-byte packet from 7 cycles through all byte values.
  for (size_t i = 0; i < size; ++i) packet[i] = static_cast<uint8_t>(first + i);
  return packet;
}

Bytes concat(const Bytes& a, const Bytes& b) {
  Bytes all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

// The descriptor of this process's datagram socket bound to `port`.
std::optional<int> datagramSocketOnPort(uint16_t port) {
  // Each entry of /proc/self/fd names one open descriptor of this process; closedir runs on every
  // return.
  const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir("/proc/self/fd"), ::closedir);
  if (!folder) return std::nullopt;
  while (const dirent* entry = ::readdir(folder.get())) {
    // The names "." and ".." parse as 0 and fail the fd > 2 check, as do the standard streams. The
    // directory's own descriptor fails getsockopt because it is not a socket.
    const int fd = std::atoi(entry->d_name);
    int type = 0;
    socklen_t typeLength = sizeof type;
    sockaddr_in in{};
    socklen_t length = sizeof in;
    // Matches only IPv4 datagram sockets whose bound port, converted from network order, equals
    // port.
    if (fd > 2 && ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) == 0 &&
        type == SOCK_DGRAM && ::getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length) == 0 &&
        in.sin_family == AF_INET && ntohs(in.sin_port) == port) {
      return fd;
    }
  }
  // Returns nothing when no such socket is open.
  return std::nullopt;
}

class simpleUDPTest : public testing::Test {
 protected:
  simpleUDPTest() {
    udp->setDelegate(delegate);
    // Points the link at the peer, so a send with no address opens the socket toward it.
    state->loginServer = "127.0.0.1";
    state->loginServerPort = peer.port();
  }

  bool waitFor(const std::function<bool()>& done) { return ctx.clock().waitUntil(done, 10.0); }

  // Sends one packet to the peer, so that the peer knows where to answer.
  void introduce() {
    const Bytes hello = {3, 0, 0, 0, 0};
    // writeDataTo returns the bytes sent, so a positive value means the socket opened and the
    // frame went out.
    ASSERT_GT(udp->writeDataTo(std::nullopt, hello.data(), static_cast<int32_t>(hello.size())), 0);
    // The peer records the sender's port from this datagram; answers and the descriptor lookup
    // depend on it.
    ASSERT_TRUE(waitFor([&] { return peer.clientPort().has_value(); }));
  }

  jqtest::TestContext ctx;
  plat::SystemLogCapture log;
  // Made before the link's socket, so its source comes first in each pass of the loop.
  jqtest::UdpTestPeer peer{ctx.mainRunLoop()};
  // dm::getInstance() is shared by all tests, so each fixture sets the login server fields it
  // relies on.
  std::shared_ptr<dm> state = dm::getInstance();
  std::shared_ptr<simpleUDP> udp = std::make_shared<simpleUDP>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(simpleUDPTest, TheSendThatOpensTheSocketGoesOutAndIsCounted) {
  const Bytes packet = packetOf(20, 1);
  const long sent =
      udp->writeDataTo(std::nullopt, packet.data(), static_cast<int32_t>(packet.size()));
  const long frameLength = static_cast<long>(JqPackager().pack(packet).size());
  // The returned count is the framed length, not the 20 payload bytes; leijiS and its stored copy
  // count the same framed length.
  EXPECT_EQ(sent, frameLength);
  ASSERT_TRUE(waitFor([&] { return peer.datagrams().size() == 1; }));
  EXPECT_EQ(peer.packet(0), packet);
  EXPECT_EQ(state->leijiS, frameLength);
  EXPECT_EQ(ctx.context().userDefaults().integer("leijiS"), frameLength);
  EXPECT_EQ(udp->serverAddress(), "127.0.0.1");
  EXPECT_EQ(delegate->connected, 1);
}

TEST_F(simpleUDPTest, WithoutALoginServerASendReportsMinus8002) {
  state->loginServer.reset();
  const Bytes packet = {3};
  // With no login server the send returns 0 and reports kNoSocket.
  EXPECT_EQ(udp->writeDataTo(std::nullopt, packet.data(), 1), 0);
  EXPECT_EQ(delegate->errors, std::vector<int>{simpleUDP::kNoSocket});
}

TEST_F(simpleUDPTest, AnUnresolvableServerReportsMinus8001) {
  // The .invalid name never resolves, so the lookup fails; the same code is returned and reported.
  EXPECT_EQ(udp->connectServer("no-such-host.invalid", 4666), simpleUDP::kUnresolved);
  EXPECT_EQ(delegate->errors, std::vector<int>{simpleUDP::kUnresolved});
  EXPECT_TRUE(log.contains("error when gethostbyname"));
}

TEST_F(simpleUDPTest, ConnectingAnOpenLinkOnlyMovesItsTarget) {
  jqtest::UdpTestPeer other(ctx.mainRunLoop());
  introduce();
  // On an open socket connectServer returns 0 and only changes the target. The other peer sees the
  // same client port, and onConnected is not called again.
  ASSERT_EQ(udp->connectServer("127.0.0.1", other.port()), 0);
  const Bytes packet = {3, 9};
  ASSERT_GT(udp->writeDataTo(std::nullopt, packet.data(), 2), 0);
  ASSERT_TRUE(waitFor([&] { return other.datagrams().size() == 1; }));
  EXPECT_EQ(other.clientPort(), peer.clientPort());  // the same socket
  EXPECT_EQ(delegate->connected, 1);
}

TEST_F(simpleUDPTest, ASendToAGivenAddressGoesThere) {
  jqtest::UdpTestPeer other(ctx.mainRunLoop());
  introduce();
  // An explicit platform address overrides the login-server target for this send.
  const Bytes to = plat::net::SockAddrV4::fromDotted("127.0.0.1", other.port())->toPlatformData();
  const Bytes packet = {6, 1};
  ASSERT_GT(udp->writeDataTo(to, packet.data(), 2), 0);
  ASSERT_TRUE(waitFor([&] { return other.datagrams().size() == 1; }));
  EXPECT_EQ(other.packet(0), packet);
}

TEST_F(simpleUDPTest, DatagramsOfUpTo400BytesAreAccepted) {
  introduce();
  // A 394-byte frame (383-byte packet) padded to the datagram size with bytes that start no frame.
  const Bytes packet = packetOf(383, 7);
  const Bytes frame = JqPackager().pack(packet);
  // 394 - 383 = 11 bytes of framing around the packet.
  ASSERT_EQ(frame.size(), 394u);
  struct Case {
    size_t datagram;
    bool delivered;
  };
  // 401 needs 7 padding bytes and 400 needs 6. At 401 the whole datagram is dropped and logged, so
  // only the marker arrives.
  for (const Case& c : {Case{401, false}, Case{400, true}}) {
    SCOPED_TRACE(c.datagram);
    // Clears records and log each pass, so the 400-byte pass is not judged by what the 401 pass
    // left.
    delegate->packets.clear();
    log.clear();
    peer.sendRaw(concat(frame, Bytes(c.datagram - frame.size(), 0)));
    peer.send(Bytes{3});  // a marker: everything before it was handled
    ASSERT_TRUE(waitFor(
        [&] { return !delegate->packets.empty() && delegate->packets.back() == Bytes{3}; }));
    EXPECT_EQ(delegate->packets.size(), c.delivered ? 2u : 1u);
    EXPECT_EQ(log.contains("recv more than 400 bytes(401)"), !c.delivered);
  }
}

TEST_F(simpleUDPTest, EveryFrameOfADatagramIsDelivered) {
  introduce();
  JqPackager packer;
  peer.sendRaw(concat(packer.pack(Bytes{3, 1}), packer.pack(Bytes{3, 2})));
  ASSERT_TRUE(waitFor([&] { return delegate->packets.size() == 2; }));
  EXPECT_EQ(delegate->packets[0], (Bytes{3, 1}));
  EXPECT_EQ(delegate->packets[1], (Bytes{3, 2}));
  // The sender bytes decode to the peer's own port, so senders hold where each datagram came from.
  EXPECT_EQ(plat::net::SockAddrV4::fromPlatformData(delegate->senders[0])->port, peer.port());
}

TEST_F(simpleUDPTest, ACutFrameDoesNotSwallowTheNextDatagram) {
  introduce();
  // The head of a frame that announces 4,080 bytes; the rest never comes.
  peer.sendRaw(Bytes{0x02, 0x01, 0x00, 0xF0, 0x0F, 1, 2, 3});
  peer.send(Bytes{3, 2});
  ASSERT_TRUE(waitFor([&] { return !delegate->packets.empty(); }));
  // Only the later frame arrives, so the partial frame did not keep waiting for bytes from the
  // next datagram.
  EXPECT_EQ(delegate->packets, std::vector<Bytes>{(Bytes{3, 2})});
}

TEST_F(simpleUDPTest, AnEmptyDatagramReports32) {
  introduce();
  peer.sendRaw(Bytes{});
  ASSERT_TRUE(waitFor([&] { return !delegate->errors.empty(); }));
  // A zero-length datagram is reported as kEmptyDatagram, not delivered as a packet.
  EXPECT_EQ(delegate->errors, std::vector<int>{simpleUDP::kEmptyDatagram});
}

TEST_F(simpleUDPTest, AReadThatFindsNothingIsNoError) {
  introduce();
  const std::optional<int> clientFd = datagramSocketOnPort(*peer.clientPort());
  ASSERT_TRUE(clientFd);
  // In one pass of the loop the peer's source runs first and takes the datagram away, so the
  // link's read finds the socket empty.
  peer.send(Bytes{3, 1});
  // drained turns true only once recv took bytes from the link's socket, so the wait ends only
  // after the socket was emptied.
  bool drained = false;
  peer.poke([&] {
    uint8_t buffer[512];
    drained = ::recv(*clientFd, buffer, sizeof buffer, MSG_DONTWAIT) > 0;
  });
  ASSERT_TRUE(waitFor([&] { return drained; }));
  peer.send(Bytes{3, 2});
  ASSERT_TRUE(waitFor([&] { return !delegate->packets.empty(); }));
  // The empty read produced neither a packet nor an error, and the next datagram still gets
  // through.
  EXPECT_EQ(delegate->packets, std::vector<Bytes>{(Bytes{3, 2})});
  EXPECT_TRUE(delegate->errors.empty());
}

TEST_F(simpleUDPTest, ClosingAlwaysEndsTheLogin) {
  // First closes an open socket, then closes again with nothing open; both return 0 and clear
  // isLogin.
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open);
    if (open) introduce();
    state->isLogin = true;
    EXPECT_EQ(udp->closeSocket(), 0);
    EXPECT_FALSE(state->isLogin);
  }
  // After closing, the link has no local address.
  EXPECT_FALSE(udp->getLocalAddress().has_value());
}

TEST_F(simpleUDPTest, TheLocalAddressCarriesTheSocketsPort) {
  introduce();
  const std::optional<Bytes> local = udp->getLocalAddress();
  bool otherInterface = false;
  for (const auto& entry : plat::net::listInterfaces()) {
    otherInterface = otherInterface || (entry.up && entry.address.dotted() != "127.0.0.1");
  }
  // A local address exists only when some interface other than loopback is up; its port is the one
  // the peer saw.
  ASSERT_EQ(local.has_value(), otherInterface);
  if (local) {
    EXPECT_EQ(plat::net::SockAddrV4::fromPlatformData(*local)->port, *peer.clientPort());
  }
}

TEST_F(simpleUDPTest, ErrorsOfASendOnAnotherThreadReachTheDelegateOnTheMainLoop) {
  // Without a login server the send fails at once, on the worker thread.
  state->loginServer.reset();
  std::vector<bool> onMain;
  struct ThreadRecorder : simpleUDP_delegate {
    explicit ThreadRecorder(std::vector<bool>& seen) : seen_(seen) {}
    // Records whether each error callback ran on the main thread.
    void onError(int) override { seen_.push_back(plat::RunLoop::isMainThread()); }
    std::vector<bool>& seen_;
  };
  const auto recorder = std::make_shared<ThreadRecorder>(onMain);
  udp->setDelegate(recorder);
  plat::Thread worker("sender", [&] {
    const Bytes packet = {3};
    EXPECT_EQ(udp->writeDataTo(std::nullopt, packet.data(), 1), 0);
  });
  worker.join();
  ASSERT_TRUE(waitFor([&] { return !onMain.empty(); }));
  // One call, made on the main thread, so the error was posted to the main loop rather than
  // delivered on the sender's thread.
  EXPECT_EQ(onMain, std::vector<bool>{true});
}

}  // namespace
}  // namespace jq
