/*
 * Reads the head that offline packets share and opens their sealed text fields with the AES field
 * cipher.
 */
#include "link/protocol/OfflineNotice.h"

#include "foundation/Bytes.h"
#include "link/SimpleCipher.h"

namespace jq {

OfflineNotice OfflineNotice::readHead(byteStream& in) {
  OfflineNotice head;
  // The type byte is skipped and not kept.
  in.readInt8();
  head.sender = in.readInt32();
  in.readInt32();  // the receiver: this client
  head.dateTime = in.readDouble();
  return head;
}

std::string OfflineNotice::openField(std::string_view sealed) {
  // Opens the sealed bytes and returns the result as text.
  const plat::Bytes field = SimpleCipher::aes().decrypt(plat::asBytes(sealed).data(), sealed.size());
  return std::string(plat::asText(field));
}

}  // namespace jq
