/*
 * Writes the header, then the value and the organisation id as two Int32 fields, and sends them
 * once over UDP with no explicit destination.
 */
#include "link/protocol/protocal_pushresponse.h"

#include "link/PacketHeader.h"
#include "link/byteStream.h"
#include "link/core.h"

namespace jq {

void protocal_pushresponse::getPushResponse(int32_t value, int32_t Orgid) {
  byteStream stream;
  PacketHeader::write(stream, kType);
  stream.writeInt32(value);
  stream.writeInt32(Orgid);
  (void)core::getInstance()->udp()->writeDataTo(std::nullopt, stream.getData(), stream.length());
}

}  // namespace jq
