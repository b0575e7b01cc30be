/*
 * Builds a Tab_MsgModel from a JSON dictionary, copies one record into another while keeping the
 * receiver's own identity fields, and lists the fields the object store persists.
 * initWithJsonDictionary reads integers and numbers through plat helpers. Texts that are absent or
 * JSON null stay missing. None of these methods touch tab_msg directly.
 */
#include "store/Tab_MsgModel.h"

#include "foundation/Json.h"

namespace jq {
namespace {

// A missing key and a JSON null both give no text. Any other value goes through plat::textForm.
std::optional<std::string> textEntry(const nlohmann::ordered_json& dictionary, const char* key) {
  const auto* value = plat::jsonMember(dictionary, key);
  if (value == nullptr || value->is_null()) return std::nullopt;
  return plat::textForm(value);
}

// The member pointer goes to plat::intValue as found, even when the key is absent.
int32_t intEntry(const nlohmann::ordered_json& dictionary, const char* key) {
  return plat::intValue(plat::jsonMember(dictionary, key));
}

}  // namespace

Tab_MsgModel Tab_MsgModel::initWithJsonDictionary(const nlohmann::ordered_json& dictionary) {
  Tab_MsgModel model;
  // n_sex is never read from the dictionary, so it always ends up missing. extra stays missing
  // unless its key holds an array.
  model.n_sex.reset();
  model.extra.reset();
  model.txtid.reset();
  model.needSend = false;

  model.mid = intEntry(dictionary, "mid");
  model.roomid = intEntry(dictionary, "roomid");
  model.jqid = intEntry(dictionary, "jqid");
  model.tojqid = intEntry(dictionary, "tojqid");
  model.state = intEntry(dictionary, "state");
  model.who = intEntry(dictionary, "who");
  model.type = intEntry(dictionary, "type");
  model.missed = intEntry(dictionary, "missed");
  model.cid = intEntry(dictionary, "cid");
  model.missedCount = intEntry(dictionary, "missedCount");
  model.result = intEntry(dictionary, "result");
  model.fileTransState = intEntry(dictionary, "fileTransState");
  model.msgtype = intEntry(dictionary, "msgtype");
  model.orgid = intEntry(dictionary, "orgid");
  // Any nonzero number counts as true.
  model.needSend = intEntry(dictionary, "needSend") != 0;
  model.datetime = plat::doubleValue(plat::jsonMember(dictionary, "datetime"));
  model.msg = textEntry(dictionary, "msg");
  model.n_name = textEntry(dictionary, "n_name");
  model.n_addr = textEntry(dictionary, "n_addr");
  model.tel = textEntry(dictionary, "tel");
  model.title = textEntry(dictionary, "title");
  model.txtid = textEntry(dictionary, "txtid");
  model.caption = textEntry(dictionary, "caption");
  model.uuid = textEntry(dictionary, "uuid");
  model.guid = textEntry(dictionary, "guid");
  // guidlist and n_txt are not read and keep their defaults.
  model.comeFrom = textEntry(dictionary, "comeFrom");
  // Each item, whatever its JSON type, becomes one text through plat::textForm. An extra that is
  // not an array is ignored.
  if (const auto* extra = plat::jsonMember(dictionary, "extra"); extra != nullptr && extra->is_array()) {
    std::vector<std::string> items;
    for (const auto& item : *extra) items.push_back(plat::textForm(&item));
    model.extra = std::move(items);
  }
  // b_Model and n_model are records, which a JSON dictionary cannot carry.
  return model;
}

// Takes every field of other, then puts back this record's missed, roomid, primaryKey and rowid,
// so the copy keeps its own storage identity and room. The four values are saved before the
// assignment, so copying a record onto itself leaves it unchanged.
void Tab_MsgModel::copyModel(const Tab_MsgModel& other) {
  const int32_t ownMissed = missed;
  const int32_t ownRoomid = roomid;
  const std::string ownKey = primaryKey;
  const int64_t ownRowid = rowid;
  *this = other;
  missed = ownMissed;
  roomid = ownRoomid;
  primaryKey = ownKey;
  rowid = ownRowid;
}

const std::vector<DBColumn>& Tab_MsgModel::columns() const {
  // Built on the first call, with initialization the language makes thread-safe, and shared by
  // every record. Each of the 32 entries binds a stored name to a member pointer. These include
  // b_Model and n_model, which initWithJsonDictionary cannot fill.
  static const std::vector<DBColumn> kColumns = {
      dbColumn("b_Model", &Tab_MsgModel::b_Model),
      dbColumn("n_model", &Tab_MsgModel::n_model),
      dbColumn("n_name", &Tab_MsgModel::n_name),
      dbColumn("n_sex", &Tab_MsgModel::n_sex),
      dbColumn("n_addr", &Tab_MsgModel::n_addr),
      dbColumn("n_txt", &Tab_MsgModel::n_txt),
      dbColumn("cid", &Tab_MsgModel::cid),
      dbColumn("mid", &Tab_MsgModel::mid),
      dbColumn("jqid", &Tab_MsgModel::jqid),
      dbColumn("tel", &Tab_MsgModel::tel),
      dbColumn("who", &Tab_MsgModel::who),
      dbColumn("type", &Tab_MsgModel::type),
      dbColumn("caption", &Tab_MsgModel::caption),
      dbColumn("msg", &Tab_MsgModel::msg),
      dbColumn("datetime", &Tab_MsgModel::datetime),
      dbColumn("state", &Tab_MsgModel::state),
      dbColumn("missedCount", &Tab_MsgModel::missedCount),
      dbColumn("missed", &Tab_MsgModel::missed),
      dbColumn("result", &Tab_MsgModel::result),
      dbColumn("msgtype", &Tab_MsgModel::msgtype),
      dbColumn("extra", &Tab_MsgModel::extra),
      dbColumn("fileTransState", &Tab_MsgModel::fileTransState),
      dbColumn("needSend", &Tab_MsgModel::needSend),
      dbColumn("orgid", &Tab_MsgModel::orgid),
      dbColumn("txtid", &Tab_MsgModel::txtid),
      dbColumn("tojqid", &Tab_MsgModel::tojqid),
      dbColumn("title", &Tab_MsgModel::title),
      dbColumn("uuid", &Tab_MsgModel::uuid),
      dbColumn("guid", &Tab_MsgModel::guid),
      dbColumn("guidlist", &Tab_MsgModel::guidlist),
      dbColumn("roomid", &Tab_MsgModel::roomid),
      dbColumn("comeFrom", &Tab_MsgModel::comeFrom),
  };
  return kColumns;
}

}  // namespace jq
