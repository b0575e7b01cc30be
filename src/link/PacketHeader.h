// PacketHeader: the head of most requests: Int8 packet type, Int32 sender (dm.jqid, 0 before a
// JQ number is known). The type's own fields follow it.
#pragma once

#include <cstdint>

#include "foundation/Bytes.h"
#include "link/byteStream.h"

namespace jq {

class PacketHeader {
 public:
  // Appends the header at the stream's cursor.
  static void write(byteStream& stream, uint8_t type);
  // A request made of the header alone.
  static plat::Bytes request(uint8_t type);
};

}  // namespace jq
