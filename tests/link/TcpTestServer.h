// TcpTestServer: a listening socket on 127.0.0.1 that plays the server's TCP side for the link
// tests. Its sockets are sources of the test thread's main run loop, so a test awaits what it
// receives with Clock::waitUntil. It unframes what each connection sends and frames what it
// answers. Set-up failures abort the test program.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "foundation/Bytes.h"
#include "foundation/RunLoop.h"
#include "link/JqPackager.h"

namespace jqtest {

class TcpTestServer {
 public:
  struct Connection {
    int fd = -1;
    plat::RunLoop::SourceId source = 0;
    bool peerClosed = false;
    plat::Bytes raw;                   // every byte received
    std::vector<plat::Bytes> packets;  // the whole frames among them, unframed
    jq::JqPackager packer;
  };

  explicit TcpTestServer(plat::RunLoop& loop)
      : loop_(loop), fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof in;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&in), sizeof in) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&in), &length) != 0 ||
        ::listen(fd_, 8) != 0) {
      std::abort();
    }
    port_ = ntohs(in.sin_port);
    source_ = loop_.addFdSource(
        fd_, plat::RunLoop::Read, [this](int, unsigned) { accept(); }, plat::RunLoop::Mode::Common);
  }
  ~TcpTestServer() {
    for (const auto& connection : connections_) closeConnection(*connection);
    loop_.removeSource(source_);
    ::close(fd_);
  }
  TcpTestServer(const TcpTestServer&) = delete;
  TcpTestServer& operator=(const TcpTestServer&) = delete;

  uint16_t port() const { return port_; }
  // A free port of 127.0.0.1 with nobody listening: connects to it are refused.
  static uint16_t refusingPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof in;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&in), sizeof in) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length) != 0) {
      std::abort();
    }
    ::close(fd);
    return ntohs(in.sin_port);
  }
  const std::vector<std::unique_ptr<Connection>>& connections() const { return connections_; }
  // The latest connection; aborts before the first.
  Connection& last() const {
    if (connections_.empty()) std::abort();
    return *connections_.back();
  }
  size_t packetCount() const { return connections_.empty() ? 0 : last().packets.size(); }

  void sendRaw(plat::ByteView bytes) const {
    if (::send(last().fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(bytes.size())) {
      std::abort();
    }
  }
  void send(const plat::Bytes& packet) { sendRaw(last().packer.pack(packet)); }
  // Ends the latest connection from the server's side.
  void hangUp() { closeConnection(last()); }

 private:
  void accept() {
    auto connection = std::make_unique<Connection>();
    connection->fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection->fd < 0) return;
    Connection* raw = connection.get();
    connection->source = loop_.addFdSource(
        connection->fd, plat::RunLoop::Read, [this, raw](int, unsigned) { read(*raw); },
        plat::RunLoop::Mode::Common);
    connections_.push_back(std::move(connection));
  }

  void read(Connection& connection) {
    uint8_t buffer[64 * 1024];
    const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (n < 0) return;
    if (n == 0) {
      connection.peerClosed = true;
      closeConnection(connection);
      return;
    }
    connection.raw.insert(connection.raw.end(), buffer, buffer + n);
    connection.packer.appendData({buffer, static_cast<size_t>(n)});
    while (const auto packet = connection.packer.unpack(true)) {
      if (!packet->empty()) connection.packets.push_back(*packet);
    }
  }

  void closeConnection(Connection& connection) {
    if (connection.fd < 0) return;
    loop_.removeSource(connection.source);
    ::close(connection.fd);
    connection.fd = -1;
  }

  plat::RunLoop& loop_;
  int fd_;
  uint16_t port_ = 0;
  plat::RunLoop::SourceId source_ = 0;
  std::vector<std::unique_ptr<Connection>> connections_;
};

}  // namespace jqtest
