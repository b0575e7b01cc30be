#include "link/protocol/protocal_offlinemsg.h"

#include "link/SimpleCipher.h"
#include "link/byteStream.h"

namespace jq {

int protocal_offlinemsg::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  stream.readInt8();
  const int32_t sender = stream.readInt32();
  stream.readInt32();  // the receiver: this client
  const double dateTime = stream.readDouble();
  const int32_t textId = stream.readInt32();
  // Text that is not UTF-8 is dropped like an empty message.
  const std::string text = stream.readInt32LengthString().value_or("");
  // The sender wrote the message through the field codec.
  const plat::Bytes field = SimpleCipher::aes().decrypt(plat::asBytes(text).data(), text.size());
  const std::string message(plat::asText(field));
  if (message.empty()) return 1;
  if (const auto listener = eventListener())
    listener->onGetOffFromJqid(sender, dateTime, textId, message);
  return 1;
}

}  // namespace jq
