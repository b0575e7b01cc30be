// EnterpriseChatBodies: the bodies of the one-to-one chat sub-types of packet 87: messages (20),
// the server's acknowledgement (17), receipts (18), the same-account notices (25, 26) and the
// history pages (29, 30). Writers append everything after the sub-type byte and return false,
// writing nothing, when a UUID argument is not a UUID. Readers never fail: missing bytes read
// as byteStream gives them, a cut UUID as the all-zero one, texts that are not UTF-8 as "".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "link/byteStream.h"

namespace jq {

struct ServerRespondReply {
  int32_t type = 0;
  int32_t State = 0;
  double sendDate = 0;
  std::string UUID;
};

struct CustomMsgReply {
  int32_t Type = 0;
  std::string UUID;
};

struct ChatMsgReply {
  std::string msg;
  std::string UUID;
  int32_t type = 0;
  std::vector<std::string> extraInfo;
  double chatTime = 0;
  std::string uuidList;
};

struct SameAccountNoticeReply {
  int32_t type = 0;
  int32_t orgid = 0;
  std::string Uuid;
  std::string Name;
  std::string Platform;
};

struct SameAccountOnlineReply {
  int32_t orgid = 0;
  int32_t jqid = 0;
  // The "uuidlist" value; null when the JSON has none.
  nlohmann::ordered_json Uuidlist;
};

// Sub-types 29 and 30.
struct RoamMessageReply {
  int32_t orgid = 0;
  int32_t Result = 0;
  int32_t Allcount = 0;
  int32_t Count = 0;
  // The "msg" value; null when the JSON does not parse or has none.
  nlohmann::ordered_json MessageList;
};

class EnterpriseChatBodies {
 public:
  // The rest length leaves out the four-byte count of each extra item, as the server counts.
  [[nodiscard]] static bool writeChatMsg(byteStream& out, int32_t orgid, std::string_view msg,
                                         int32_t to, std::string_view UUID, int8_t type,
                                         const std::vector<std::string>& extraInfo,
                                         std::string_view uuidList);
  [[nodiscard]] static bool writeCustomMsg(byteStream& out, int32_t orgid, int32_t jqid, int8_t Type,
                                           std::string_view UUID);
  static void writeSameAccountOnline(byteStream& out, int32_t orgid, int32_t Getjqid);
  // Both history requests, one-to-one and room.
  static void writeRoamMessage(byteStream& out, int32_t orgid, std::string_view JSONCondition);

  static ServerRespondReply readServerRespond(byteStream& in);
  static CustomMsgReply readCustomMsg(byteStream& in);
  static ChatMsgReply readChatMsg(byteStream& in);
  static SameAccountNoticeReply readSameAccountNotice(byteStream& in);
  static SameAccountOnlineReply readSameAccountOnline(byteStream& in);
  static RoamMessageReply readRoamMessage(byteStream& in);

 private:
  static std::string readUuid(byteStream& in);
  static std::vector<std::string> readExtraInfo(byteStream& in);
};

}  // namespace jq
