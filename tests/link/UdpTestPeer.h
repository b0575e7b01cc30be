// UdpTestPeer: a datagram socket on 127.0.0.1 that plays the server's UDP side for the link
// tests: a source of the test thread's main run loop that keeps every datagram and its sender,
// and answers the last sender. Set-up failures abort the test program.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/Bytes.h"
#include "foundation/RunLoop.h"
#include "link/JqPackager.h"

namespace jqtest {

class UdpTestPeer {
 public:
  // Binds `port` (0: any free one).
  explicit UdpTestPeer(plat::RunLoop& loop, uint16_t port = 0)
      : loop_(loop), fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    in.sin_port = htons(port);
    socklen_t length = sizeof in;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&in), sizeof in) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&in), &length) != 0) {
      std::abort();
    }
    self_ = in;
    source_ = loop_.addFdSource(
        fd_, plat::RunLoop::Read, [this](int, unsigned) { read(); }, plat::RunLoop::Mode::Common);
  }
  ~UdpTestPeer() {
    loop_.removeSource(source_);
    ::close(fd_);
  }
  UdpTestPeer(const UdpTestPeer&) = delete;
  UdpTestPeer& operator=(const UdpTestPeer&) = delete;

  uint16_t port() const { return ntohs(self_.sin_port); }
  const std::vector<plat::Bytes>& datagrams() const { return datagrams_; }
  // The packet in the datagram at `index`; empty when it holds no whole frame.
  plat::Bytes packet(size_t index) const {
    jq::JqPackager packer;
    packer.appendData(datagrams_.at(index));
    return packer.unpack(true).value_or(plat::Bytes{});
  }
  // The port the client sends from, once it has sent.
  std::optional<uint16_t> clientPort() const {
    return client_ ? std::optional<uint16_t>(ntohs(client_->sin_port)) : std::nullopt;
  }

  void sendRaw(plat::ByteView datagram) const { sendTo(datagram, *client_); }
  void send(const plat::Bytes& packet) const { sendRaw(jq::JqPackager().pack(packet)); }
  // Makes the peer's own socket readable: its next read runs `onOwnDatagram` first.
  void poke(std::function<void()> onOwnDatagram) {
    onOwnDatagram_ = std::move(onOwnDatagram);
    sendTo(plat::Bytes{0}, self_);
  }

 private:
  void sendTo(plat::ByteView datagram, const sockaddr_in& to) const {
    if (::sendto(fd_, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&to),
                 sizeof to) != static_cast<ssize_t>(datagram.size())) {
      std::abort();
    }
  }

  void read() {
    uint8_t buffer[64 * 1024];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n =
        ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0) return;
    if (from.sin_port == self_.sin_port && onOwnDatagram_) {
      std::exchange(onOwnDatagram_, nullptr)();
      return;
    }
    client_ = from;
    datagrams_.emplace_back(buffer, buffer + n);
  }

  plat::RunLoop& loop_;
  int fd_;
  sockaddr_in self_{};
  plat::RunLoop::SourceId source_ = 0;
  std::optional<sockaddr_in> client_;
  std::vector<plat::Bytes> datagrams_;
  std::function<void()> onOwnDatagram_;
};

}  // namespace jqtest
