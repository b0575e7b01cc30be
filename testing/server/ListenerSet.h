// ListenerSet: the test server's three sockets on 127.0.0.1: the lookup server's TCP listener
// and the login server's TCP listener and UDP socket, which share one port number. A refused
// listener is closed, so connects to it fail with "connection refused" until it listens again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "testing/server/ReceivedPacket.h"
#include "testing/server/UniqueFd.h"

namespace jqtest {

class ListenerSet {
 public:
  // Binds all three; `lookupPort` 0 takes any free port. False, with the reason, when one
  // cannot be bound.
  [[nodiscard]] bool open(uint16_t lookupPort, std::string* error);

  uint16_t port(Listener listener) const { return ports_[index(listener)]; }
  // -1 while the listener refuses connections.
  int tcpFd(Listener listener) const { return tcp_[index(listener)].get(); }
  int udpFd() const { return udp_.get(); }

  void refuse(Listener listener) { tcp_[index(listener)].reset(); }
  // Listens again on the same port; true when it is listening.
  [[nodiscard]] bool listenAgain(Listener listener);

 private:
  static size_t index(Listener listener) { return listener == Listener::Lookup ? 0 : 1; }
  bool openLogin(std::string* error);

  std::array<UniqueFd, 2> tcp_;
  std::array<uint16_t, 2> ports_{};
  UniqueFd udp_;
};

}  // namespace jqtest
