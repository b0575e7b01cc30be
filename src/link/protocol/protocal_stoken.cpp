/*
 * Sends the device push token with an organisation over both UDP and TCP, and hands the server's
 * one-byte result to the listener.
 */
#include "link/protocol/protocal_stoken.h"

#include "foundation/SystemLog.h"
#include "link/PacketHeader.h"
#include "link/StringFormat.h"
#include "link/byteStream.h"
#include "link/core.h"

namespace jq {

void protocal_stoken::getStoken(const std::string& token, int32_t Orgid) {
  byteStream stream;
  PacketHeader::write(stream, kType);
  stream.writeInt8LengthString(token);
  stream.writeInt32(Orgid);
  plat::systemLog(stringWithFormat("send device token:%s to orgid:%d", token.c_str(), Orgid));

  const auto links = core::getInstance();
  (void)links->udp()->writeDataTo(std::nullopt, stream.getData(), stream.length());
  // The result of the UDP send is ignored; the same bytes then go on TCP with NeedAuth.
  links->tcp()->writeData(stream.getData(), stream.length(), simpleTCP::kNeedAuth);
}

int protocal_stoken::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  // The answer has no sender field, so the result byte comes right after the type byte.
  stream.readInt8();
  const int result = stream.readInt8();
  if (const auto listener = eventListener()) listener->onGetStoken(result);
  return 1;
}

}  // namespace jq
