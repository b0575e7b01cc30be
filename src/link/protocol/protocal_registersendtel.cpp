/*
 * Sends the older phone registration over UDP and passes the server's answer, a new JQ number and
 * a text, to the listener. The request is built by hand. It holds the type byte alone with no
 * sender field, then the platform, the version, the platform version and the encrypted number.
 */
#include "link/protocol/protocal_registersendtel.h"

#include "foundation/SystemLog.h"
#include "link/SimpleCipher.h"
#include "link/StringFormat.h"
#include "link/byteStream.h"
#include "link/core.h"

namespace jq {

void protocal_registersendtel::getRegisterPlatform(int platform, const std::string& Version,
                                                   const std::string& PlatFormVer,
                                                   const std::string& Tel) {
  byteStream stream;
  stream.writeInt8(static_cast<int8_t>(kType));
  plat::systemLog(stringWithFormat("平台号:%i", platform));
  // Only the low byte of the platform is sent.
  stream.writeInt8(static_cast<int8_t>(platform));
  plat::systemLog(stringWithFormat("版本号:%s", Version.c_str()));
  stream.writeInt8LengthString(Version);
  plat::systemLog(stringWithFormat("平台平台号:%s", PlatFormVer.c_str()));
  stream.writeInt8LengthString(PlatFormVer);
  // The server reads the number through the field codec.
  const plat::Bytes field = SimpleCipher::aes().encrypt(plat::asBytes(Tel).data(), Tel.size());
  // The encrypted number goes out as an Int8-length string, like the two texts before it.
  stream.writeInt8LengthString(plat::asText(field));
  (void)core::getInstance()->udp()->writeDataTo(std::nullopt, stream.getData(), stream.length());
}

int protocal_registersendtel::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  stream.readInt8();
  // The JQ number comes right after the type byte, followed by an Int32-length text; a missing
  // text comes through as empty.
  const int32_t jqid = stream.readInt32();
  const std::string text = stream.readInt32LengthString().value_or("");
  if (const auto listener = eventListener()) listener->onGetJqid(jqid, text);
  return 1;
}

}  // namespace jq
