// Tab_MsgModel: one message as the user sees it: a one-to-one chat message, call record, card
// message, system message of the room join flow or card exchange, organisation notice, or room
// message. Integer fields hold the values of store/MessageEnums.h. A missing text (nullopt) is
// stored as "(null)", as rows already on phones hold it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/DBModel.h"
#include "store/MessageEnums.h"
#include "store/SocialRoomModel.h"
#include "store/Tab_BusinessCardModel.h"

namespace jq {

// Room messages are object-store records (table "roomMsg", key datetime); one-to-one ones are
// rows of tab_msg (Tab_MsgDao).
class Tab_MsgModel : public DBModel {
 public:
  // The record as a new message starts: msgtype 0, no file, an empty extra list, needSend.
  Tab_MsgModel() : DBModel("datetime") {}
  // Fields by name from `dictionary`; absent entries give 0, false or nothing (unlike a new
  // record: no extra list, needSend false). n_sex, n_txt and guidlist are not read.
  [[nodiscard]] static Tab_MsgModel initWithJsonDictionary(const nlohmann::ordered_json& dictionary);
  // Takes every field of `other` except missed and roomid, which stay this record's own.
  void copyModel(const Tab_MsgModel& other);

  const char* className() const override { return "Tab_MsgModel"; }
  const std::vector<DBColumn>& columns() const override;

  std::shared_ptr<Tab_BusinessCardModel> b_Model;  // the card of a card message
  std::shared_ptr<SocialRoomModel> n_model;        // the room a join request is about
  std::optional<std::string> n_name;
  std::optional<std::string> n_sex = "0";
  std::optional<std::string> n_addr;
  std::optional<std::string> n_txt;
  int32_t cid = 0;
  int32_t mid = 0;
  int32_t jqid = 0;
  std::optional<std::string> tel;  // the conversation key; "-1" join flow, "-2" card exchange
  int32_t who = 0;                 // MessageDirection
  int32_t type = 0;                // MessageKind
  std::optional<std::string> caption;
  std::optional<std::string> msg;
  double datetime = 0;  // day number
  int32_t state = 0;    // MessageState
  int32_t missedCount = 0;
  int32_t missed = 0;
  int32_t result = 0;
  int32_t msgtype = 0;  // MessageContentType
  // Stored joined by ":"; a record without a list stores "(null)".
  std::optional<std::vector<std::string>> extra = std::vector<std::string>();
  int32_t fileTransState = 0;  // 0 none, 1 to upload, 2 to download, 3 done, 4 stopped, 5 failed
  bool needSend = true;
  int32_t orgid = 0;
  std::optional<std::string> txtid = "";
  int32_t tojqid = 0;
  std::optional<std::string> title;
  std::optional<std::string> uuid;
  std::optional<std::string> guid;
  std::optional<std::string> guidlist;
  int32_t roomid = 0;  // 1 or more: a room message, kept in the object store
  std::optional<std::string> comeFrom;
};

}  // namespace jq
