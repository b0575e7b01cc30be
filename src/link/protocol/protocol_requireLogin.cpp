/*
 * Handles packet type 45: skips the type byte, puts the next byte in RequireLoginArg.type and
 * passes it to any live delegate.
 */
#include "link/protocol/protocol_requireLogin.h"

#include "link/byteStream.h"

namespace jq {

int protocol_requireLogin::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  stream.readInt8();
  RequireLoginArg arg;
  arg.type = stream.readInt8();
  if (const auto listener = delegate()) listener->onRequireLogin(arg);
  return 1;
}

}  // namespace jq
