// TestListener: a TCP socket of a test bound to an ephemeral port of 127.0.0.1, listening or
// (to have connects refused) only bound. Set-up failures abort the test program.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "net/NetAddress.h"
#include "tests/platform/net/TestPeer.h"

namespace jqtest {

class TestListener {
 public:
  // `receiveBuffer` > 0 shrinks the receive buffer of the connections it accepts.
  explicit TestListener(bool listening = true, int receiveBuffer = 0)
      : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof in;
    if (fd_ < 0 ||
        (receiveBuffer > 0 &&
         ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer) != 0) ||
        ::bind(fd_, reinterpret_cast<sockaddr*>(&in), sizeof in) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&in), &length) != 0 ||
        (listening && ::listen(fd_, 8) != 0)) {
      std::abort();
    }
    port_ = ntohs(in.sin_port);
  }
  ~TestListener() { ::close(fd_); }
  TestListener(const TestListener&) = delete;
  TestListener& operator=(const TestListener&) = delete;

  uint16_t port() const { return port_; }
  plat::net::SockAddrV4 address() const { return *plat::net::SockAddrV4::fromDotted("127.0.0.1", port_); }

  // Blocks until a connection arrives.
  std::unique_ptr<TestPeer> accept() const {
    const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) std::abort();
    return std::make_unique<TestPeer>(fd);
  }

 private:
  int fd_;
  uint16_t port_ = 0;
};

}  // namespace jqtest
