#include "testing/server/Loopback.h"

#include <arpa/inet.h>
#include <sys/socket.h>

namespace jqtest::loopback {
namespace {

constexpr int kBacklog = 64;

UniqueFd boundSocket(int type, uint16_t port) {
  UniqueFd fd(::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd.valid()) return fd;
  // A TCP port just given up (refused connections, a restarted server) can be bound again at
  // once. Not for UDP, where the option would let two sockets share the port.
  const int on = 1;
  if (type == SOCK_STREAM) ::setsockopt(fd.get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) fd.reset();
  return fd;
}

}  // namespace

UniqueFd listenTcp(uint16_t port) {
  UniqueFd fd = boundSocket(SOCK_STREAM, port);
  if (fd.valid() && ::listen(fd.get(), kBacklog) != 0) fd.reset();
  return fd;
}

UniqueFd bindUdp(uint16_t port) { return boundSocket(SOCK_DGRAM, port); }

uint16_t localPort(int fd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

sockaddr_in toSockaddr(const plat::net::SockAddrV4& address) {
  sockaddr_in native{};
  native.sin_family = AF_INET;
  native.sin_port = htons(address.port);
  native.sin_addr.s_addr = address.addrNetOrder;
  return native;
}

plat::net::SockAddrV4 fromSockaddr(const sockaddr_in& address) {
  return {address.sin_addr.s_addr, ntohs(address.sin_port)};
}

}  // namespace jqtest::loopback
