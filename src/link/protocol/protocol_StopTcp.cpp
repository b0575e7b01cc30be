/*
 * Asks the server over TCP, with NeedAuth, to let the idle link go, and passes the one value byte
 * of its answer to the delegate.
 */
#include "link/protocol/protocol_StopTcp.h"

#include "foundation/SystemLog.h"
#include "link/PacketHeader.h"
#include "link/byteStream.h"
#include "link/core.h"

namespace jq {

void protocol_StopTcp::stopTcp() {
  const plat::Bytes request = PacketHeader::request(kType);
  core::getInstance()->tcp()->writeData(request.data(), static_cast<int32_t>(request.size()),
                                        simpleTCP::kNeedAuth);
}

int protocol_StopTcp::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  plat::systemLog("StopTcpPT执行解析回调函数");
  byteStream stream(data, length);
  // There is no sender field, so the value byte comes right after the type byte.
  stream.readInt8();
  const int value = stream.readInt8();
  // Without a live delegate the answer is still claimed.
  if (const auto listener = delegate()) listener->onGetstopTcp(value);
  return 1;
}

}  // namespace jq
