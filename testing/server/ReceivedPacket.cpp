/*
 * Builds a ReceivedPacket and fills in its type and sub-type from the raw bytes.
 */
#include "testing/server/ReceivedPacket.h"

#include <utility>

namespace jqtest {
namespace {

constexpr int kEnterprise = 87;
// Type, then the Int32 sender.
constexpr size_t kSubTypeOffset = 5;

}  // namespace

ReceivedPacket ReceivedPacket::make(Link link, Listener listener, const plat::net::SockAddrV4& peer,
                                    plat::Bytes bytes) {
  ReceivedPacket packet{link, listener, peer, std::move(bytes)};
  if (!packet.bytes.empty()) packet.type = packet.bytes[0];
  // The sub-type needs at least six bytes (type at 0, sender at 1 to 4, sub-type at 5); a shorter
  // packet 87 keeps -1.
  if (packet.type == kEnterprise && packet.bytes.size() > kSubTypeOffset) {
    packet.subType = packet.bytes[kSubTypeOffset];
  }
  return packet;
}

}  // namespace jqtest
