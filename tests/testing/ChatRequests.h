// ChatRequests: the chat and account packets a client sends, written field by field for the
// test server's own tests (independently of the client's protocol objects, so a layout slip on
// one side cannot hide behind the same slip on the other).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Bytes.h"
#include "foundation/Uuid.h"

namespace jqtest {

struct ChatText {
  std::string uuid;
  std::string text;
  int8_t msgtype = 0;
  std::vector<std::string> extras;
  std::string uuidList;
  // False: the 16 UUID bytes are left out, as the client does for a UUID it cannot read.
  bool withUuid = true;
};

class ChatRequests {
 public:
  // 87/20 from `from` to `to`.
  static plat::Bytes chat(int32_t from, int32_t to, const ChatText& message);
  // 87/18 from `from` back to the message's author `to`, receipt type 0.
  static plat::Bytes receipt(int32_t from, int32_t to, const std::string& uuid);
  // 87/29 or 87/30 with the JSON condition.
  static plat::Bytes history(int32_t from, int8_t subType, const std::string& condition);
  // 87/26 about `jqid`.
  static plat::Bytes sameAccountOnline(int32_t from, int32_t jqid);
  // 31 with type 0 and the new password.
  static plat::Bytes setPassword(int32_t from, const std::string& password);
};

}  // namespace jqtest
