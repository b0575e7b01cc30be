/*
 * Reads a stored offline message. The shared OfflineNotice head gives the sender and the time,
 * then come a text id and the message text. The listener hears of it only when that text is
 * non-empty.
 */
#include "link/protocol/protocal_offlinemsg.h"

#include "link/byteStream.h"
#include "link/protocol/OfflineNotice.h"

namespace jq {

int protocal_offlinemsg::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  const OfflineNotice head = OfflineNotice::readHead(stream);
  const int32_t textId = stream.readInt32();
  // Text that is not UTF-8 is dropped like an empty message.
  const std::string message =
      OfflineNotice::openField(stream.readInt32LengthString().value_or(""));
  // An empty message is still claimed: the method returns 1 without calling the listener.
  if (message.empty()) return 1;
  if (const auto listener = eventListener())
    listener->onGetOffFromJqid(head.sender, head.dateTime, textId, message);
  return 1;
}

}  // namespace jq
