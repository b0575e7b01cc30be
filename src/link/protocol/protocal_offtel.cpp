#include "link/protocol/protocal_offtel.h"

#include "foundation/SystemLog.h"
#include "link/SimpleCipher.h"
#include "link/StringFormat.h"
#include "link/byteStream.h"

namespace jq {

int protocal_offtel::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  stream.readInt8();
  const int32_t sender = stream.readInt32();
  stream.readInt32();  // the receiver: this client
  const double dateTime = stream.readDouble();
  const std::string text = stream.readInt8LengthString().value_or("");
  // The caller's number was written through the field codec.
  const plat::Bytes field = SimpleCipher::aes().decrypt(plat::asBytes(text).data(), text.size());
  const std::string tel(plat::asText(field));
  plat::systemLog(stringWithFormat("offtel from:%d time:%f tel:%s", sender, dateTime, tel.c_str()));
  if (const auto listener = eventListener()) listener->onGetOffTel(tel, sender, dateTime);
  return 1;
}

}  // namespace jq
