// PacketMatch: selects recorded packets by type, 87 sub-type, link and listener; a field left
// empty matches anything. Written with designated initialisers: {.type = 3, .link = Link::Udp}.
#pragma once

#include <optional>

#include "testing/server/ReceivedPacket.h"

namespace jqtest {

struct PacketMatch {
  std::optional<int> type;
  std::optional<int> subType;
  std::optional<Link> link;
  std::optional<Listener> listener;

  bool matches(const ReceivedPacket& packet) const;
};

}  // namespace jqtest
