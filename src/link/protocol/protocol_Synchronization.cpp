/*
 * Reads the server's change notice, logs its five fields and passes them to the delegate.
 */
#include "link/protocol/protocol_Synchronization.h"

#include "foundation/SystemLog.h"
#include "link/StringFormat.h"
#include "link/byteStream.h"

namespace jq {

int protocol_Synchronization::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  // After the type byte and the four-byte field come an Int16 main type, two single bytes, an
  // Int32 Ex and an Int32-length name, read in that order.
  stream.readInt8();
  stream.readInt32();
  const int maintype = stream.readInt16();
  const int protocol = stream.readInt8();
  const int subProtocol = stream.readInt8();
  const int ex = stream.readInt32();
  const std::string name = stream.readInt32LengthString().value_or("");
  plat::systemLog(stringWithFormat("---吖200,maintype=%d,protocol=%d,SubProtocol=%d,Ex=%d,name=%s",
                                   maintype, protocol, subProtocol, ex, name.c_str()));
  if (const auto listener = delegate())
    listener->onGetSynchronizationWithMaintype(maintype, protocol, subProtocol, ex, name);
  return 1;
}

}  // namespace jq
