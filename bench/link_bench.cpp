// Round trips per second of a 100-byte packet through the client's TCP link (framing and cipher
// both ways, socket events on the main run loop, dispatch to the protocol object) to the loopback
// test server, beside the floor of any link on this machine: 100 bytes echoed over a bare
// blocking loopback socket by a thread. Ends with the ratio of their times.
//
// The link writes its system log to standard error on every packet; that goes to /dev/null
// while the link runs, so the figure is the link's, not the terminal's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "RunTimesReporter.h"
#include "foundation/AppContext.h"
#include "foundation/TemporaryFolder.h"
#include "foundation/Bytes.h"
#include "foundation/RunLoop.h"
#include "link/PacketHeader.h"
#include "link/byteStream.h"
#include "link/core.h"
#include "link/dm.h"
#include "link/protocol/protocal_heartbeat.h"
#include "testing/server/TestServer.h"

namespace {

constexpr int kPacketSize = 100;
// type, sender, organisation, count byte
constexpr int kHeartbeatHead = 10;
constexpr double kAnswerWait = 5.0;


// Standard error goes to /dev/null while it lives.
class QuietStderr {
 public:
  QuietStderr() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, STDERR_FILENO);
      ::close(null);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

struct AnswerCounter : jq::heartbeat_event {
  void onHeartBeat(int count) override { answers = count; }
  int answers = 0;
};

// One client on the real clock whose TCP link goes to an in-process test server. A heartbeat
// sent without login (flag 0) is answered on the same connection with Int8 3.
class LinkClient {
 public:
  LinkClient()
      : context_({.home = home_.path(), .resources = {}, .clock = {}}),
        scope_(context_),
        server_(jqtest::TestServer::start()) {
    if (!server_) return;
    const auto state = jq::dm::getInstance();
    state->loginServer = "127.0.0.1";
    state->loginServerPort = server_->loginPort();
    jq::core::getInstance()->getProtocal<jq::protocal_heartbeat>()->setEventListener(counter_);

    jq::byteStream packet;
    jq::PacketHeader::write(packet, jq::protocal_heartbeat::kType);
    packet.writeInt32(0);
    // A long device id brings it to the packet size.
    packet.writeInt8LengthString(std::string(kPacketSize - kHeartbeatHead, 'D'));
    packet_ = packet.toBytes();
  }

  bool ready() const noexcept { return server_ != nullptr && packet_.size() == kPacketSize; }

  // Sends one packet and turns the main loop until its answer came; false when none did.
  bool roundTrip() {
    const int before = counter_->answers;
    jq::core::getInstance()->tcp()->writeData(packet_.data(), kPacketSize, 0);
    return context_.mainRunLoop().runUntil([&] { return counter_->answers > before; }, kAnswerWait);
  }

 private:
  plat::TemporaryFolder home_{"jqbench"};
  plat::AppContext context_;
  plat::AppContext::Scope scope_;
  std::unique_ptr<jqtest::TestServer> server_;
  std::shared_ptr<AnswerCounter> counter_ = std::make_shared<AnswerCounter>();
  plat::Bytes packet_;
};

void countRoundTrips(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
  state.counters["round_trips/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void linkRoundTrip(benchmark::State& state) {
  const QuietStderr quiet;
  LinkClient client;
  // The first trip opens the connection.
  if (!client.ready() || !client.roundTrip()) {
    state.SkipWithError("the test server did not answer");
    return;
  }
  for (auto _ : state) {
    if (!client.roundTrip()) {
      state.SkipWithError("an answer did not come");
      break;
    }
  }
  countRoundTrips(state);
}

void setNoDelay(int fd) {
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Blocking I/O of exactly `size` bytes; false when the peer went or the call failed.
bool sendAll(int fd, const uint8_t* data, size_t size) {
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::send(fd, data + done, size - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool receiveAll(int fd, uint8_t* data, size_t size) {
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::recv(fd, data + done, size - done, 0);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A loopback listener whose thread echoes each 100 bytes it takes on one connection, until
// that connection ends.
class EchoPeer {
 public:
  EchoPeer() : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { echo(); });
  }
  ~EchoPeer() {
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
  }
  EchoPeer(const EchoPeer&) = delete;
  EchoPeer& operator=(const EchoPeer&) = delete;

  // 0 when it could not listen.
  uint16_t port() const noexcept { return port_; }

 private:
  void echo() const {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    setNoDelay(fd);
    uint8_t buffer[kPacketSize];
    while (receiveAll(fd, buffer, sizeof buffer) && sendAll(fd, buffer, sizeof buffer)) {
    }
    ::close(fd);
  }

  int listener_;
  uint16_t port_ = 0;
  std::thread thread_;
};

void bareEcho(benchmark::State& state) {
  EchoPeer peer;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(peer.port());
  if (peer.port() == 0 || fd < 0 ||
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    state.SkipWithError("no loopback echo");
    if (fd >= 0) ::close(fd);
    return;
  }
  setNoDelay(fd);
  uint8_t buffer[kPacketSize] = {};
  for (auto _ : state) {
    if (!sendAll(fd, buffer, sizeof buffer) || !receiveAll(fd, buffer, sizeof buffer)) {
      state.SkipWithError("the echo stopped");
      break;
    }
  }
  ::close(fd);  // ends the echo thread's connection
  countRoundTrips(state);
}

// Keeps each run's time per round trip so the ratio can be printed after the table.

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("link_round_trip", &linkRoundTrip)->UseRealTime();
  benchmark::RegisterBenchmark("bare_echo", &bareEcho)->UseRealTime();
  benchmark::Initialize(&argc, argv);
  RunTimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const auto r = reporter.ratio("link_round_trip/real_time", "bare_echo/real_time")) {
    std::printf("\nlink round trip time / bare echo time (100 bytes): %.2fx\n", *r);
  }
  benchmark::Shutdown();
  return 0;
}
