/*
 * Sends the no-SMS registration over UDP with the phone number encrypted, and hands the server's
 * one-byte result to the listener.
 */
#include "link/protocol/protocal_nosmsregist.h"

#include "foundation/SystemLog.h"
#include "link/PacketHeader.h"
#include "link/SimpleCipher.h"
#include "link/byteStream.h"
#include "link/core.h"

namespace jq {

void protocal_nosmsregist::getNoSmsRegist(int32_t value, const std::string& tel) {
  plat::systemLog(tel);
  byteStream stream;
  PacketHeader::write(stream, kType);
  stream.writeInt32(value);
  // The server reads the number through the field codec.
  const plat::Bytes field = SimpleCipher::aes().encrypt(plat::asBytes(tel).data(), tel.size());
  // The encrypted bytes are written as an Int8-length string.
  stream.writeInt8LengthString(plat::asText(field));
  (void)core::getInstance()->udp()->writeDataTo(std::nullopt, stream.getData(), stream.length());
}

int protocal_nosmsregist::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  // Skips the type byte and the four-byte field after it, so the next byte read is the result.
  stream.readInt8();
  stream.readInt32();
  const int result = stream.readInt8();
  if (const auto listener = eventListener()) listener->onGetNoSmsRegist(result);
  return 1;
}

}  // namespace jq
