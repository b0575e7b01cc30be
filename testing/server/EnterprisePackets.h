// EnterprisePackets: the packets 87 the test server writes about chat and the account: the
// acknowledgement of a message, the message and the receipt passed on to their addressees,
// the same-account device list and history pages. Replies of 87 carry no rest length; the
// caller frames them.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/Bytes.h"
#include "foundation/Uuid.h"
#include "link/byteStream.h"
#include "testing/server/RelayedMessage.h"

namespace jqtest {

class EnterprisePackets {
 public:
  static constexpr int8_t kAck = 17;
  static constexpr int8_t kReceipt = 18;
  static constexpr int8_t kChat = 20;
  static constexpr int8_t kSameAccountOnline = 26;
  static constexpr int8_t kPersonalHistory = 29;
  static constexpr int8_t kGroupHistory = 30;

  // The head of every packet 87 the server writes: type, header sender, sub-type.
  static void writeHead(jq::byteStream& out, int32_t sender, int8_t subType);

  // To the author, 17: header sender the addressee; orgid, author, type 0 (a chat message),
  // state (1 passed on at once, 0 kept for the addressee's next login), send date as a day
  // number, UUID.
  static plat::Bytes ack(const RelayedMessage& message, int8_t state);
  // To the addressee, 20: header sender the author; orgid, addressee, UUID, Int32-length
  // text, content type, chat time, Int32 extra block length and the block, Int8-length list.
  static plat::Bytes chat(const RelayedMessage& message);
  // To the message's author, 18: header sender the receipt's writer; orgid, author, writer,
  // receipt type, UUID.
  static plat::Bytes receipt(int32_t writer, int32_t orgid, int32_t author, int8_t type,
                             const plat::UuidBytes& uuid);
  // 26: header sender and body the JQ number asked about; orgid, JQ number, Int16-length JSON.
  static plat::Bytes sameAccountOnline(int32_t orgid, int32_t jqid, std::string_view json);
  // 29 or 30: header sender the asker; orgid, Int16-length JSON page.
  static plat::Bytes historyPage(int8_t subType, int32_t jqid, int32_t orgid, std::string_view json);
};

}  // namespace jqtest
