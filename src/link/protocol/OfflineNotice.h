// OfflineNotice: the packets the server keeps for a client while it is away (a message, a
// missed call) begin alike: type, sender, receiver (this client), the time. Their parsers read
// that head here, and open the text fields the sender wrote through the field codec.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "link/byteStream.h"

namespace jq {

struct OfflineNotice {
  int32_t sender = 0;
  double dateTime = 0;

  // Leaves the cursor at the packet's own fields.
  [[nodiscard]] static OfflineNotice readHead(byteStream& in);
  // "" when the field opens to nothing.
  [[nodiscard]] static std::string openField(std::string_view sealed);
};

}  // namespace jq
