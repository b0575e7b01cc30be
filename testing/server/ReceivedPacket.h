// ReceivedPacket: what the test server records of each packet it takes out of a frame: where
// it came in, from whom, the decrypted bytes and the type bytes tests select on.
#pragma once

#include <cstdint>

#include "foundation/Bytes.h"
#include "net/NetAddress.h"

namespace jqtest {

enum class Link { Tcp, Udp };
// Lookup: the main server that answers the login-server query. Login: the login server, one
// port number for TCP and UDP.
enum class Listener { Lookup, Login };

struct ReceivedPacket {
  Link link = Link::Tcp;
  Listener listener = Listener::Login;
  plat::net::SockAddrV4 peer;
  plat::Bytes bytes;
  // The first byte read unsigned; -1 for an empty packet.
  int type = -1;
  // Packet 87 only: the byte after the type and the sender; -1 otherwise.
  int subType = -1;

  static ReceivedPacket make(Link link, Listener listener, const plat::net::SockAddrV4& peer,
                             plat::Bytes bytes);
};

}  // namespace jqtest
