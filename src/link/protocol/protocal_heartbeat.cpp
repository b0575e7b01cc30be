/*
 * Builds the heartbeat packet and sends the same bytes over UDP and TCP; parse() counts the
 * server's answers and hands the running count to the listener.
 */
#include "link/protocol/protocal_heartbeat.h"

#include "link/PacketHeader.h"
#include "link/byteStream.h"
#include "link/core.h"
#include "link/dm.h"

namespace jq {

void protocal_heartbeat::HeartBeat(int32_t orgid, const std::string& uuid) {
  // A jqid of 0 means no JQ number yet, so nothing is sent.
  if (dm::getInstance()->jqid == 0) return;
  byteStream stream;
  PacketHeader::write(stream, kType);
  stream.writeInt32(orgid);
  stream.writeInt8LengthString(uuid);

  const auto links = core::getInstance();
  (void)links->udp()->writeDataTo(std::nullopt, stream.getData(), stream.length());
  links->tcp()->writeData(stream.getData(), stream.length(), simpleTCP::kNeedAuth);
}

int protocal_heartbeat::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  // The count only grows here and is never reset, so the first answer reports 1.
  ++answers_;
  if (const auto listener = eventListener()) listener->onHeartBeat(answers_);
  return 1;
}

}  // namespace jq
