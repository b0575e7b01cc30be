// Loopback: the few BSD socket calls of the test server, all on 127.0.0.1 and non-blocking.
// Failures give an invalid UniqueFd (errno tells why).
#pragma once

#include <netinet/in.h>

#include <cstdint>

#include "net/NetAddress.h"
#include "testing/server/UniqueFd.h"

namespace jqtest::loopback {

// A listening TCP socket on 127.0.0.1:port (0: any free port).
[[nodiscard]] UniqueFd listenTcp(uint16_t port);
// A UDP socket bound to 127.0.0.1:port (0: any free port).
[[nodiscard]] UniqueFd bindUdp(uint16_t port);
// The port a socket is bound to; 0 when it cannot be read.
uint16_t localPort(int fd);

sockaddr_in toSockaddr(const plat::net::SockAddrV4& address);
plat::net::SockAddrV4 fromSockaddr(const sockaddr_in& address);

}  // namespace jqtest::loopback
