/*
 * Writes a five-byte head at the cursor: the type as one byte, then jqid as a 32-bit integer.
 */
#include "link/PacketHeader.h"

#include "link/dm.h"

namespace jq {

void PacketHeader::write(byteStream& stream, uint8_t type) {
  stream.writeInt8(static_cast<int8_t>(type));
  stream.writeInt32(dm::getInstance()->jqid);
}

plat::Bytes PacketHeader::request(uint8_t type) {
  byteStream stream;
  write(stream, type);
  return stream.toBytes();
}

}  // namespace jq
