/*
 * Asks over UDP whether a newer client exists, sending a value byte and dm's running version. The
 * server's result, and the new version's details if there are any, go to the listener.
 */
#include "link/protocol/protocal_updateversion.h"

#include "link/PacketHeader.h"
#include "link/byteStream.h"
#include "link/core.h"
#include "link/dm.h"

namespace jq {

void protocal_updateversion::getUpdateVersion(int value) {
  byteStream stream;
  PacketHeader::write(stream, kType);
  stream.writeInt8(static_cast<int8_t>(value));
  // The running version from dm goes out as an Int8-length text.
  stream.writeInt8LengthString(dm::getInstance()->Version);
  (void)core::getInstance()->udp()->writeDataTo(std::nullopt, stream.getData(), stream.length());
}

int protocal_updateversion::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  stream.readInt8();
  stream.readInt32();
  const int result = stream.readInt8();
  std::string version;
  std::string remarks;
  std::string path;
  // The three texts are read only for a non-zero result, so a zero answer need not carry them and
  // they stay empty.
  if (result != 0) {
    version = stream.readInt8LengthString().value_or("");
    remarks = stream.readInt8LengthString().value_or("");
    path = stream.readInt8LengthString().value_or("");
  }
  if (const auto listener = eventListener()) listener->onGetResulte(result, version, remarks, path);
  return 1;
}

}  // namespace jq
