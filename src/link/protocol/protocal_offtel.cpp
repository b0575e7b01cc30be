/*
 * Reads a missed-call notice: the OfflineNotice head, then the caller's number in an Int8-length
 * field that openField opens; it is logged and passed on.
 */
#include "link/protocol/protocal_offtel.h"

#include "foundation/SystemLog.h"
#include "link/StringFormat.h"
#include "link/byteStream.h"
#include "link/protocol/OfflineNotice.h"

namespace jq {

int protocal_offtel::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  const OfflineNotice head = OfflineNotice::readHead(stream);
  // Unlike an offline message, an empty number is still passed to the listener.
  const std::string tel = OfflineNotice::openField(stream.readInt8LengthString().value_or(""));
  plat::systemLog(
      stringWithFormat("offtel from:%d time:%f tel:%s", head.sender, head.dateTime, tel.c_str()));
  if (const auto listener = eventListener()) listener->onGetOffTel(tel, head.sender, head.dateTime);
  return 1;
}

}  // namespace jq
