// Tab_MsgDao: the chat store's table tab_msg: one-to-one messages, call records, card messages,
// system messages and organisation notices. Each operation runs one statement on a connection
// of its own, with every value bound. A clause argument is SQL written by the caller and placed
// after WHERE as it stands: texts in it must go through sqlQuote().
// Writes answer false when the statement failed (logged); reads answer an empty list or 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/ChatStoreQuery.h"
#include "store/Tab_MsgModel.h"

namespace jq {

class Tab_MsgDao {
 public:
  // The signed-in account's chat store, found anew at every statement.
  Tab_MsgDao() = default;
  // The store at `filePath`.
  explicit Tab_MsgDao(std::string filePath) : filePath_(std::move(filePath)) {}

  [[nodiscard]] bool deleteAllMsg() const;
  // Also makes the record's mid the cached top message number, stored or not.
  [[nodiscard]] bool addNewMsgModel(const Tab_MsgModel& model) const;
  [[nodiscard]] bool updateResult(int32_t result, const std::string& uuid) const;
  [[nodiscard]] bool updateResultWhere(int32_t result, const std::string& clause) const;
  [[nodiscard]] bool updateState(int32_t state, const std::string& uuid) const;
  [[nodiscard]] bool updateStateWhere(int32_t state, const std::string& clause) const;
  [[nodiscard]] bool updateDate(double dayNumber, const std::string& uuid) const;
  [[nodiscard]] bool updateDateWhere(double dayNumber, const std::string& clause) const;
  [[nodiscard]] bool updateTitle(const std::optional<std::string>& title,
                                 const std::string& clause) const;
  // Without msg only the state changes.
  [[nodiscard]] bool updateFileTransState(int32_t state, const std::optional<std::string>& msg,
                                          const std::string& uuid) const;
  // msg and extra each change only when given (extra: when its joined text is not empty).
  [[nodiscard]] bool updateFileTransState(int32_t state, const std::optional<std::string>& msg,
                                          const std::vector<std::string>& extra,
                                          const std::string& uuid) const;
  [[nodiscard]] bool updateResult(int32_t result, int32_t jqid, int32_t type) const;
  [[nodiscard]] bool updateCid(int32_t cid, int32_t result, const std::string& uuid) const;
  [[nodiscard]] bool delSomeMsgByTel(const std::string& tel) const;
  [[nodiscard]] bool delSomeMsgWhere(const std::string& clause) const;
  // Unseen missed calls become read: of the peer `jqid` (decimal), or of everyone without one.
  [[nodiscard]] bool updateMissedCallMsgStateToReadedByJqid(
      const std::optional<std::string>& jqid) const;

  // The conversation list: each phone number's newest message with its unread count
  // (missedCount), newest conversation first.
  [[nodiscard]] std::vector<Tab_MsgModel> getAllMsg() const;
  [[nodiscard]] std::vector<Tab_MsgModel> getMsgListWhere(const std::string& clause) const;
  // One page of the matching rows, newest first.
  [[nodiscard]] std::vector<Tab_MsgModel> getMsgListWhere(const std::string& clause, int32_t limit,
                                                          int32_t offset) const;
  [[nodiscard]] std::vector<Tab_MsgModel> getMsgListByTel(const std::string& tel) const;
  [[nodiscard]] std::vector<Tab_MsgModel> getMsgListByUUID(const std::string& uuid) const;
  [[nodiscard]] std::vector<Tab_MsgModel> getCardByType(int32_t type, int32_t jqid,
                                                        int32_t result) const;
  [[nodiscard]] int32_t getTotalOffsetWhere(const std::string& clause) const;
  // Each phone number's newest message (tel, type, caption, msg, datetime, missedCount), oldest
  // conversation first.
  [[nodiscard]] std::vector<Tab_MsgModel> getMsgList() const;
  // The highest message number: the cached one once known, else read from the table.
  [[nodiscard]] int32_t getTopOne() const;
  // The highest message number of rows whose jqid is the signed-in user's.
  [[nodiscard]] int32_t getTopMsgMidByjqid() const;
  [[nodiscard]] uint32_t getMissedCallMsgNumByJqid(const std::optional<std::string>& jqid) const;

 private:
  // The rows of one clause whose values are bound.
  std::vector<Tab_MsgModel> selectWhere(const std::string& clause,
                                        const std::vector<SqlValue>& values) const;
  std::optional<std::string> filePath_;
};

}  // namespace jq
