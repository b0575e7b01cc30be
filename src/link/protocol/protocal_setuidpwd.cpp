/*
 * Sends an account-setting change over UDP as a setting-type byte and the content encrypted with
 * the field codec; parse() reads the server's one result byte for the listener.
 */
#include "link/protocol/protocal_setuidpwd.h"

#include "link/PacketHeader.h"
#include "link/SimpleCipher.h"
#include "link/byteStream.h"
#include "link/core.h"

namespace jq {

void protocal_setuidpwd::getType(int settingType, const std::string& Content) {
  byteStream stream;
  PacketHeader::write(stream, kType);
  // Only the low byte of settingType is sent.
  stream.writeInt8(static_cast<int8_t>(settingType));
  // The server reads the content through the field codec.
  const plat::Bytes field =
      SimpleCipher::aes().encrypt(plat::asBytes(Content).data(), Content.size());
  stream.writeInt8LengthString(plat::asText(field));
  (void)core::getInstance()->udp()->writeDataTo(std::nullopt, stream.getData(), stream.length());
}

int protocal_setuidpwd::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  // Skips the type byte and the four-byte field, so the next byte read is the result.
  stream.readInt8();
  stream.readInt32();
  const int result = stream.readInt8();
  if (const auto listener = eventListener()) listener->onGetResult(result);
  return 1;
}

}  // namespace jq
