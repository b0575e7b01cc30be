/*
 * Sends the bare request over UDP and splits the answer's address text into a host and a port for
 * the listener.
 */
#include "link/protocol/protocal_queryip.h"

#include "foundation/Text.h"
#include "link/PacketHeader.h"
#include "link/byteStream.h"
#include "link/core.h"

namespace jq {
namespace {

constexpr int32_t kHeadLength = 9;  // type, sender, text count

}  // namespace

void protocal_queryip::QueryIp() {
  const plat::Bytes request = PacketHeader::request(kType);
  (void)core::getInstance()->udp()->writeDataTo(std::nullopt, request.data(),
                                                static_cast<int32_t>(request.size()));
}

int protocal_queryip::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType) || length < kHeadLength) return 0;
  byteStream stream(data, length);
  stream.readInt8();
  stream.readInt32();
  const int32_t textLength = stream.getInt32();
  // Widening to int64_t keeps 9 + textLength from overflowing. For example, a length of 20 allows
  // at most 11 bytes of text; more, or a negative length, rejects the answer with 0.
  if (textLength < 0 || int64_t{kHeadLength} + textLength > length) return 0;
  const std::string text = stream.readInt32LengthString().value_or("");

  const size_t colon = text.find(':');
  const std::string address = text.substr(0, colon);
  const int port =
      colon == std::string::npos ? 0 : plat::textIntValue(std::string_view(text).substr(colon + 1));
  if (const auto listener = eventListener()) listener->onGetIP(address, port);
  return 1;
}

}  // namespace jq
