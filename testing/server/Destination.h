// Destination: where one written frame goes: a TCP connection of the test server (by its
// number, which is never reused) or a UDP peer address.
#pragma once

#include <cstdint>

#include "net/NetAddress.h"
#include "testing/server/ReceivedPacket.h"

namespace jqtest {

struct Destination {
  Link link = Link::Tcp;
  uint64_t connection = 0;
  plat::net::SockAddrV4 udpPeer;

  bool operator==(const Destination&) const = default;
};

}  // namespace jqtest
