/*
 * Implements the tab_msg store. Each method opens a ChatStoreQuery on filePath_, runs one bound
 * statement, logs a failed outcome through the system log and answers false, an empty list or 0.
 * Most read methods turn rows into Tab_MsgModel through readRow, for the kSelectColumns shape, or
 * through readConversationRow, for the conversation-list shape with an unread count. Both also
 * decode join-request text held in msg, and readRow decodes card-exchange text as well. A
 * TopMessageNumber held by the app context caches the highest mid: addNewMsgModel writes it, and
 * getTopOne fills it from the table while it is 0, both under its mutex.
 */
#include "store/Tab_MsgDao.h"

#include <charconv>
#include <cstdlib>
#include <mutex>

#include "foundation/AppContext.h"
#include "foundation/SystemLog.h"
#include "link/Loger.h"
#include "link/StringFormat.h"
#include "link/dm.h"
#include "store/ChatStoreQuery.h"
#include "store/DataFactory.h"

namespace jq {
namespace {

// The column order here is the index order readRow reads: mid is 0, result 10 and extra 11. The
// text ends in WHERE, so callers append only the condition.
constexpr const char* kSelectColumns =
    "SELECT mid,jqid,tel,caption,msg,datetime,cid,type,state,who,result,extra,msgtype,"
    "filetransstate,orgid,txtid,tojqid,title,uuid,guid,guidlist,comeFrom FROM tab_msg WHERE ";
// The object store's class type of rooms.
constexpr int kSocialRoomClasstype = 18;

// The highest message number handed out in this client; shared by every thread.
struct TopMessageNumber {
  std::mutex mutex;
  // 0 means not yet known, and getTopOne then reads the number from the table.
  int32_t value = 0;
};

// Answers the instance the current AppContext holds as its singleton, so Tab_MsgDao objects with
// different filePath_ still share one cached number.
std::shared_ptr<TopMessageNumber> topMessageNumber() {
  return plat::AppContext::current().singleton<TopMessageNumber>();
}

// Puts the outcome's message text into the format's %s.
void logFailure(const char* format, const ChatStoreQuery::Outcome& outcome) {
  plat::systemLog(stringWithFormat(format, outcome.message.c_str()));
}

// Puts the outcome's numeric code into the format's %d.
void logFailureCode(const char* format, const ChatStoreQuery::Outcome& outcome) {
  plat::systemLog(stringWithFormat(format, outcome.code));
}

// A present list is joined with dbvalue::join and read back by splitExtra with dbvalue::split.
std::string joinExtra(const std::optional<std::vector<std::string>>& extra) {
  return extra ? dbvalue::join(*extra) : ChatStoreQuery::text(std::nullopt);
}

// A NULL column stays std::nullopt rather than becoming an empty list.
std::optional<std::vector<std::string>> splitExtra(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return dbvalue::split(*text);
}

// A jq number as the missed-call statements compare it: a decimal number binds as one, any
// other text as text, which matches no number.
SqlValue jqidValue(const std::string& jqid) {
  int64_t number = 0;
  // from_chars must consume the whole text, so "12a" stays text. "+5", leading spaces and values
  // beyond 64 bits also fail here. from_chars accepts "-5", so the sign check is what keeps
  // negatives as text. "1001" binds as 1001.
  const auto [end, error] = std::from_chars(jqid.data(), jqid.data() + jqid.size(), number);
  if (error == std::errc() && end == jqid.data() + jqid.size() && jqid.front() != '-') return number;
  return jqid;
}

// Join requests (kind 3) carry "room:name:sex:address[:text]" in msg; a text with ":" keeps
// only its first piece.
void parseJoinRequest(Tab_MsgModel& model) {
  // Without msg, the n_ fields keep their defaults.
  if (!model.msg) return;
  const auto parts = dbvalue::split(*model.msg);
  // Fewer than four pieces leaves the record undecoded. "12:Ann:1" has three.
  if (parts.size() < 4) return;
  if (!parts[0].empty()) {
    // The room number goes through atoi and back to decimal, so "012" looks up roomid "12" and a
    // non-number looks up "0". Only rooms with state "1" match.
    const nlohmann::ordered_json where = {{"roomid", std::to_string(std::atoi(parts[0].c_str()))},
                                          {"state", "1"}};
    DataFactory::shardDataFactory()->searchWhere(
        where, std::nullopt, 0, 100, kSocialRoomClasstype, [&](const DataFactory::Records& rooms) {
          // Only the first room returned becomes n_model. The cast leaves n_model null if that
          // record is not a SocialRoomModel.
          if (!rooms.empty()) model.n_model = std::dynamic_pointer_cast<SocialRoomModel>(rooms[0]);
        });
  }
  model.n_name = parts[1];
  model.n_sex = parts[2];
  model.n_addr = parts[3];
  if (parts.size() > 4) model.n_txt = parts[4];
}

// Card-exchange requests (kind 4) carry "name:sex:address:company" in msg.
void parseCardExchange(Tab_MsgModel& model) {
  if (!model.msg) return;
  const auto parts = dbvalue::split(*model.msg);
  // Card-exchange text needs the same four pieces as a join request. Here the fourth piece, the
  // company, goes into n_txt, and any further piece is ignored.
  if (parts.size() < 4) return;
  model.n_name = parts[0];
  model.n_sex = parts[1];
  model.n_addr = parts[2];
  model.n_txt = parts[3];
}

// Reads 64 bits and narrows them to 32. Every integer column of tab_msg is read through here.
int32_t intColumn(const SqliteStatement& row, int column) {
  return static_cast<int32_t>(row.columnInt64(column));
}

// Both row shapes end with the same columns, from extra to comeFrom, starting at `first`.
void readExtraColumns(const SqliteStatement& row, int first, Tab_MsgModel& model) {
  // Offsets follow the kSelectColumns order from extra onwards. With first = 11, msgtype is column
  // 12 and comeFrom is column 21.
  model.extra = splitExtra(row.columnText(first));
  model.msgtype = intColumn(row, first + 1);
  model.fileTransState = intColumn(row, first + 2);
  model.orgid = intColumn(row, first + 3);
  model.txtid = row.columnText(first + 4);
  model.tojqid = intColumn(row, first + 5);
  model.title = row.columnText(first + 6);
  model.uuid = row.columnText(first + 7);
  model.guid = row.columnText(first + 8);
  model.guidlist = row.columnText(first + 9);
  model.comeFrom = row.columnText(first + 10);
}

// Maps one row of kSelectColumns, then decodes msg into the n_ fields for kinds 3 and 4.
Tab_MsgModel readRow(const SqliteStatement& row) {
  Tab_MsgModel model;
  model.mid = intColumn(row, 0);
  model.jqid = intColumn(row, 1);
  model.tel = row.columnText(2);
  model.caption = row.columnText(3);
  model.msg = row.columnText(4);
  model.datetime = row.columnDouble(5);
  model.cid = intColumn(row, 6);
  model.type = intColumn(row, 7);
  model.state = intColumn(row, 8);
  model.who = intColumn(row, 9);
  model.result = intColumn(row, 10);
  readExtraColumns(row, 11, model);
  if (model.type == 3) parseJoinRequest(model);
  if (model.type == 4) parseCardExchange(model);
  return model;
}

// Maps the getAllMsg row shape. Here who and type come before caption, column 9 is the unread
// count from the LEFT JOIN, and extra starts at column 10.
Tab_MsgModel readConversationRow(const SqliteStatement& row) {
  Tab_MsgModel model;
  model.mid = intColumn(row, 0);
  model.jqid = intColumn(row, 1);
  model.tel = row.columnText(2);
  // A row without a phone number is labelled by its jq number, so jqid 1001 gives tel "1001".
  if (!model.tel) model.tel = std::to_string(model.jqid);
  model.who = intColumn(row, 3);
  model.type = intColumn(row, 4);
  model.caption = row.columnText(5);
  model.msg = row.columnText(6);
  model.datetime = row.columnDouble(7);
  model.state = intColumn(row, 8);
  model.missedCount = intColumn(row, 9);
  readExtraColumns(row, 10, model);
  // Card-exchange text (kind 4) is not decoded in this shape.
  if (model.type == 3) parseJoinRequest(model);
  return model;
}

}  // namespace

// Removes every row. The cached top number is left as it is, so getTopOne keeps answering the last
// mid it knew.
bool Tab_MsgDao::deleteAllMsg() const {
  const auto outcome = ChatStoreQuery(filePath_).exec("DELETE FROM tab_msg", {});
  if (!outcome.ok) logFailure("Tab_MsgDao deleteAllMsg 操作失败 %s", outcome);
  return outcome.ok;
}

bool Tab_MsgDao::addNewMsgModel(const Tab_MsgModel& model) const {
  const auto text = ChatStoreQuery::text;
  // The 22 column names and the 22 bound values pair by position, so a new column needs its name,
  // a ? and a value at the same place. mid comes from the caller, and the statement assigns no
  // number of its own.
  const auto outcome = ChatStoreQuery(filePath_).exec(
      "INSERT INTO tab_msg(mid,jqid,tel,caption,msg,datetime,cid,type,state,who,result,extra,"
      "msgtype,filetransstate,orgid,txtid,tojqid,title,uuid,guid,guidlist,comeFrom)VALUES(?,?,?,"
      "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
      {int64_t{model.mid}, int64_t{model.jqid}, text(model.tel), text(model.caption),
       text(model.msg), model.datetime, int64_t{model.cid}, int64_t{model.type},
       int64_t{model.state}, int64_t{model.who}, int64_t{model.result}, joinExtra(model.extra),
       int64_t{model.msgtype}, int64_t{model.fileTransState}, int64_t{model.orgid},
       text(model.txtid), int64_t{model.tojqid}, text(model.title), text(model.uuid),
       text(model.guid), text(model.guidlist), text(model.comeFrom)});
  if (!outcome.ok) {
    Loger::errAt("src/store/Tab_MsgDao.cpp", 194, "error addSql!: %d", outcome.code);
    logFailure("error = %s", outcome);
  }
  // Set even when the insert failed: callers number their next message from it.
  const auto top = topMessageNumber();
  // The value is replaced, not raised. After adding mid 57, getTopOne answers 57 without a query,
  // and a later record with a smaller mid lowers the cached number.
  std::lock_guard lock(top->mutex);
  top->value = model.mid;
  return outcome.ok;
}

// Nothing here checks how many rows changed. Every row carrying this uuid is updated.
bool Tab_MsgDao::updateResult(int32_t result, const std::string& uuid) const {
  const auto outcome = ChatStoreQuery(filePath_).exec(
      "UPDATE tab_msg SET result=?  WHERE uuid=?", {int64_t{result}, uuid});
  if (!outcome.ok) {
    logFailureCode("error updateSql!: %d", outcome);
    logFailure("Tab_MsgDao updateResult 操作失败 %s", outcome);
  }
  return outcome.ok;
}

// Only result is bound, at the first ?, so any value the clause compares against must be written
// into its text.
bool Tab_MsgDao::updateResultWhere(int32_t result, const std::string& clause) const {
  const auto outcome = ChatStoreQuery(filePath_).exec(
      "UPDATE tab_msg SET result=?  WHERE  " + clause, {int64_t{result}});
  if (!outcome.ok) logFailure("Tab_MsgDao updateResult 操作失败 %s", outcome);
  return outcome.ok;
}

bool Tab_MsgDao::updateState(int32_t state, const std::string& uuid) const {
  const auto outcome = ChatStoreQuery(filePath_).exec(
      "UPDATE tab_msg SET state=?  WHERE uuid=?", {int64_t{state}, uuid});
  if (!outcome.ok) logFailure("Tab_MsgDao updateState 操作失败 %s", outcome);
  return outcome.ok;
}

bool Tab_MsgDao::updateStateWhere(int32_t state, const std::string& clause) const {
  const auto outcome = ChatStoreQuery(filePath_).exec(
      "UPDATE tab_msg SET state=?  WHERE " + clause, {int64_t{state}});
  if (!outcome.ok) logFailure("Tab_MsgDao updateState 操作失败 %s", outcome);
  return outcome.ok;
}

// dayNumber is stored as given in datetime, the column the list and paging queries sort by.
bool Tab_MsgDao::updateDate(double dayNumber, const std::string& uuid) const {
  const auto outcome = ChatStoreQuery(filePath_).exec(
      "UPDATE tab_msg SET datetime=?  WHERE uuid=?", {dayNumber, uuid});
  if (!outcome.ok) logFailure("Tab_MsgDao updateDateTime 操作失败 %s", outcome);
  return outcome.ok;
}

bool Tab_MsgDao::updateDateWhere(double dayNumber, const std::string& clause) const {
  const auto outcome = ChatStoreQuery(filePath_).exec(
      "UPDATE tab_msg SET datetime=? WHERE " + clause, {dayNumber});
  if (!outcome.ok) logFailureCode("error updateSql!: %d", outcome);
  return outcome.ok;
}

// Every row the clause matches receives the same title, including a missing one.
bool Tab_MsgDao::updateTitle(const std::optional<std::string>& title,
                             const std::string& clause) const {
  const auto outcome = ChatStoreQuery(filePath_).exec(
      "UPDATE tab_msg SET title=?  WHERE " + clause, {ChatStoreQuery::text(title)});
  if (!outcome.ok) logFailureCode("error updateSql!: %d", outcome);
  return outcome.ok;
}

// A missing msg chooses the shorter statement, so the stored msg is left unchanged instead of
// being overwritten.
bool Tab_MsgDao::updateFileTransState(int32_t state, const std::optional<std::string>& msg,
                                      const std::string& uuid) const {
  const auto outcome =
      msg ? ChatStoreQuery(filePath_).exec(
                "UPDATE tab_msg SET filetransstate=?,msg=?  WHERE uuid=?",
                {int64_t{state}, *msg, uuid})
          : ChatStoreQuery(filePath_).exec("UPDATE tab_msg SET filetransstate=?  WHERE uuid=?",
                                           {int64_t{state}, uuid});
  if (!outcome.ok) logFailure("Tab_MsgDao updateFileTransState 操作失败 %s", outcome);
  return outcome.ok;
}

bool Tab_MsgDao::updateFileTransState(int32_t state, const std::optional<std::string>& msg,
                                      const std::vector<std::string>& extra,
                                      const std::string& uuid) const {
  // An empty joined text counts as no extra, which gives four branches: msg present or absent,
  // crossed with extra present or absent. With msg given and an empty join, the second statement
  // runs.
  const std::string joined = joinExtra(extra);
  const ChatStoreQuery query(filePath_);
  ChatStoreQuery::Outcome outcome;
  if (msg && !joined.empty()) {
    outcome = query.exec("UPDATE tab_msg SET filetransstate=?,msg=?,extra=?  WHERE uuid=?",
                         {int64_t{state}, *msg, joined, uuid});
  } else if (msg) {
    outcome = query.exec("UPDATE tab_msg SET filetransstate=?,msg=?  WHERE uuid=?",
                         {int64_t{state}, *msg, uuid});
  } else if (!joined.empty()) {
    outcome = query.exec("UPDATE tab_msg SET filetransstate=?,extra=?  WHERE uuid=?",
                         {int64_t{state}, joined, uuid});
  } else {
    outcome = query.exec("UPDATE tab_msg SET filetransstate=?  WHERE uuid=?",
                         {int64_t{state}, uuid});
  }
  if (!outcome.ok) logFailure("Tab_MsgDao updateFileTransState 操作失败 %s", outcome);
  return outcome.ok;
}

// Matches by peer and kind rather than by uuid, so all of one peer's records of that kind change
// together. The fixed SQL text is logged before it runs.
bool Tab_MsgDao::updateResult(int32_t result, int32_t jqid, int32_t type) const {
  const std::string sql = "UPDATE tab_msg SET result=? WHERE jqid=? and type=?";
  plat::systemLog("sql=" + sql);
  const auto outcome =
      ChatStoreQuery(filePath_).exec(sql, {int64_t{result}, int64_t{jqid}, int64_t{type}});
  if (!outcome.ok) logFailure("Tab_MsgDao updateResult 操作失败 %s", outcome);
  return outcome.ok;
}

// cid and result change in one statement, so one is never updated without the other.
bool Tab_MsgDao::updateCid(int32_t cid, int32_t result, const std::string& uuid) const {
  const auto outcome = ChatStoreQuery(filePath_).exec(
      "UPDATE tab_msg SET cid=?,result=? WHERE uuid=?", {int64_t{cid}, int64_t{result}, uuid});
  if (!outcome.ok) logFailure("Tab_MsgDao updateCid 操作失败 %s", outcome);
  return outcome.ok;
}

// Removes a whole conversation: every row whose tel equals this text exactly.
bool Tab_MsgDao::delSomeMsgByTel(const std::string& tel) const {
  const auto outcome = ChatStoreQuery(filePath_).exec("DELETE FROM tab_msg WHERE tel=?", {tel});
  if (!outcome.ok) logFailure("Tab_MsgDao delSomeMsgByTel 操作失败 %s", outcome);
  return outcome.ok;
}

// An empty clause leaves "WHERE " with nothing after it, and the statement fails.
bool Tab_MsgDao::delSomeMsgWhere(const std::string& clause) const {
  const auto outcome = ChatStoreQuery(filePath_).exec("DELETE FROM tab_msg WHERE " + clause, {});
  if (!outcome.ok) logFailure("Tab_MsgDao delSomeMsgWhere 操作失败 %s", outcome);
  return outcome.ok;
}

bool Tab_MsgDao::updateMissedCallMsgStateToReadedByJqid(
    const std::optional<std::string>& jqid) const {
  // Only call-record rows in state 4 move to state 5. With a jqid, the condition gains AND jqid=?,
  // bound through jqidValue so that "1001" compares as the number 1001.
  const std::string sql = "UPDATE tab_msg SET state=5 WHERE comeFrom='通话记录' AND state=4";
  // An empty string is treated like no jqid, so every call record in state 4 is marked.
  const auto outcome = jqid && !jqid->empty()
                           ? ChatStoreQuery(filePath_).exec(sql + " AND jqid=?", {jqidValue(*jqid)})
                           : ChatStoreQuery(filePath_).exec(sql, {});
  if (!outcome.ok)
    logFailure("Tab_MsgDao updateMissedCallMsgStateToReadedByJqid 操作失败 %s", outcome);
  return outcome.ok;
}

std::vector<Tab_MsgModel> Tab_MsgDao::getAllMsg() const {
  // The inner query names the newest row of each number explicitly: a bare GROUP BY would keep
  // any row of the group, and the list would show a conversation's oldest message.
  std::vector<Tab_MsgModel> models;
  // b counts the state-4 rows of each tel, and the LEFT JOIN keeps conversations that have none.
  // Columns come out in the order readConversationRow reads.
  const auto outcome = ChatStoreQuery(filePath_).query(
      "SELECT a.mid,a.jqid,a.tel,a.who,a.type,a.caption,a.msg,a.datetime, a.state,b.missed,"
      "a.extra,a.msgtype,a.filetransstate,a.orgid,a.txtid,a.tojqid,a.title,a.uuid,a.guid,"
      "a.guidlist,a.comeFrom FROM(SELECT *, max(datetime) FROM tab_msg GROUP BY tel) a LEFT JOIN "
      "(SELECT tel,count(*)missed FROM tab_msg WHERE state=4 GROUP BY tel) b ON a.tel = b.tel "
      "ORDER BY a.datetime DESC",
      {}, [&](const SqliteStatement& row) { models.push_back(readConversationRow(row)); });
  // A failed query drops the rows already collected and answers an empty list.
  if (!outcome.ok) {
    logFailureCode("error getSql!: %d", outcome);
    return {};
  }
  return models;
}

std::vector<Tab_MsgModel> Tab_MsgDao::getMsgListWhere(const std::string& clause) const {
  // The clause is passed on with nothing bound.
  return selectWhere(clause, {});
}

std::vector<Tab_MsgModel> Tab_MsgDao::selectWhere(const std::string& clause,
                                                  const std::vector<SqlValue>& values) const {
  std::vector<Tab_MsgModel> models;
  // Values bind to the clause's ? marks in order, so "tel=?" with {tel} matches that number.
  const auto outcome = ChatStoreQuery(filePath_).query(
      kSelectColumns + clause, values,
      [&](const SqliteStatement& row) { models.push_back(readRow(row)); });
  if (!outcome.ok) {
    logFailureCode("error getMsgSql!: %d", outcome);
    return {};
  }
  return models;
}

std::vector<Tab_MsgModel> Tab_MsgDao::getMsgListWhere(const std::string& clause, int32_t limit,
                                                      int32_t offset) const {
  std::vector<Tab_MsgModel> models;
  // limit and offset bind to the two ? marks appended after the clause, so the clause must hold no
  // ? or ORDER BY of its own. Limit 20 with offset 40 gives the third page of 20.
  const auto outcome = ChatStoreQuery(filePath_).query(
      kSelectColumns + clause + " order by datetime DESC limit ? offset ?",
      {int64_t{limit}, int64_t{offset}},
      [&](const SqliteStatement& row) { models.push_back(readRow(row)); });
  if (!outcome.ok) {
    // This failure log carries the clause text as well as the code.
    plat::systemLog(stringWithFormat("getPersonMsgError === %d,%s", outcome.code, clause.c_str()));
    return {};
  }
  return models;
}

std::vector<Tab_MsgModel> Tab_MsgDao::getMsgListByTel(const std::string& tel) const {
  return selectWhere("tel=?", {tel});
}

std::vector<Tab_MsgModel> Tab_MsgDao::getMsgListByUUID(const std::string& uuid) const {
  return selectWhere("uuid=?", {uuid});
}

std::vector<Tab_MsgModel> Tab_MsgDao::getCardByType(int32_t type, int32_t jqid,
                                                    int32_t result) const {
  return selectWhere("type=? and jqid=? and result=?",
                     {int64_t{type}, int64_t{jqid}, int64_t{result}});
}

// Answers the number of matching rows, read from the single row count(*) yields. 45 matching rows
// in pages of 20 need three pages.
int32_t Tab_MsgDao::getTotalOffsetWhere(const std::string& clause) const {
  int32_t count = 0;
  const auto outcome = ChatStoreQuery(filePath_).query(
      "SELECT count(*) FROM tab_msg WHERE " + clause, {},
      [&](const SqliteStatement& row) { count = intColumn(row, 0); });
  if (!outcome.ok) {
    logFailureCode("error getSql!: %d", outcome);
    return 0;
  }
  return count;
}

std::vector<Tab_MsgModel> Tab_MsgDao::getMsgList() const {
  std::vector<Tab_MsgModel> models;
  // Uses the same grouping and unread count as getAllMsg, but reads only six columns and sorts
  // oldest first.
  const auto outcome = ChatStoreQuery(filePath_).query(
      "SELECT a.tel,a.type,a.caption,a.msg,a.datetime,b.missed FROM(SELECT *, max(datetime) FROM "
      "tab_msg GROUP BY tel) a LEFT JOIN (SELECT tel,count(*)missed FROM tab_msg WHERE state=4 "
      "GROUP BY tel) b ON a.tel = b.tel ORDER BY a.datetime ASC",
      {}, [&](const SqliteStatement& row) {
        Tab_MsgModel model;
        // A conversation without a phone number gets tel "0" here, not its jqid as in
        // readConversationRow.
        model.tel = row.columnText(0).value_or("0");
        model.type = intColumn(row, 1);
        model.caption = row.columnText(2);
        model.msg = row.columnText(3);
        model.datetime = row.columnDouble(4);
        model.missedCount = intColumn(row, 5);
        models.push_back(std::move(model));
      });
  if (!outcome.ok) {
    logFailureCode("error getMsgList!: %d", outcome);
    return {};
  }
  return models;
}

int32_t Tab_MsgDao::getTopOne() const {
  const auto top = topMessageNumber();
  // The lock is held through the query, so two threads asking at once read the table only once.
  std::lock_guard lock(top->mutex);
  // A cached 0 cannot be told apart from an unknown number, so while the table is empty every call
  // queries it.
  if (top->value != 0) return top->value;
  int32_t mid = 0;
  const auto outcome = ChatStoreQuery(filePath_).query(
      "SELECT mid from tab_msg ORDER BY mid DESC LIMIT 1", {},
      [&](const SqliteStatement& row) { mid = intColumn(row, 0); });
  // On failure nothing is cached, and the next call queries again.
  if (!outcome.ok) {
    logFailureCode("error getTopOne!: %d", outcome);
    return 0;
  }
  top->value = mid;
  return mid;
}

int32_t Tab_MsgDao::getTopMsgMidByjqid() const {
  int32_t mid = 0;
  // Only rows whose jqid is dm's current jqid count. With no such rows, mid stays 0.
  const auto outcome = ChatStoreQuery(filePath_).query(
      "SELECT mid from tab_msg where jqid=? ORDER BY mid DESC LIMIT 1",
      {int64_t{dm::getInstance()->jqid}},
      [&](const SqliteStatement& row) { mid = intColumn(row, 0); });
  if (!outcome.ok) {
    logFailureCode("error getTopMsgMid!: %d", outcome);
    return 0;
  }
  return mid;
}

uint32_t Tab_MsgDao::getMissedCallMsgNumByJqid(const std::optional<std::string>& jqid) const {
  // count(uuid) skips rows whose uuid is NULL.
  const std::string sql = "SELECT count(uuid) FROM tab_msg WHERE comeFrom='通话记录' AND state=4";
  uint32_t count = 0;
  const auto read = [&](const SqliteStatement& row) {
    count = static_cast<uint32_t>(row.columnInt64(0));
  };
  // Handles jqid the same way as updateMissedCallMsgStateToReadedByJqid, so both methods see the
  // same set of rows.
  const auto outcome =
      jqid && !jqid->empty()
          ? ChatStoreQuery(filePath_).query(sql + " AND jqid=?", {jqidValue(*jqid)}, read)
          : ChatStoreQuery(filePath_).query(sql, {}, read);
  if (!outcome.ok) {
    logFailureCode("error getMsgSql!: %d", outcome);
    return 0;
  }
  return count;
}

}  // namespace jq
