/*
 * A packet matches when every field that is set equals the packet's; an empty match selects every
 * packet.
 */
#include "testing/server/PacketMatch.h"

namespace jqtest {

bool PacketMatch::matches(const ReceivedPacket& packet) const {
  return (!type || *type == packet.type) && (!subType || *subType == packet.subType) &&
         (!link || *link == packet.link) && (!listener || *listener == packet.listener);
}

}  // namespace jqtest
