/*
 * Checks the message record model: the values a default-built record starts with, which fields
 * initWithJsonDictionary fills and how it converts their types, what copyModel carries over and
 * what it leaves alone, and which columns columns() reports as stored. A default record and a
 * record built from a dictionary differ: the default one has its optional fields set and needSend
 * true, while the one from a dictionary leaves them unset.
 */
#include "store/Tab_MsgModel.h"

#include <gtest/gtest.h>

namespace jq {
namespace {

TEST(Tab_MsgModelTest, ANewRecordIsReadyToSend) {
  const Tab_MsgModel model;
  EXPECT_EQ(model.primaryKey, "datetime");
  EXPECT_TRUE(model.needSend);
  EXPECT_EQ(model.n_sex, "0");
  EXPECT_EQ(model.txtid, "");
  EXPECT_EQ(model.extra, std::vector<std::string>());
}

TEST(Tab_MsgModelTest, AnEmptyDictionaryGivesABareRecord) {
  const Tab_MsgModel model = Tab_MsgModel::initWithJsonDictionary(nlohmann::ordered_json::object());
  EXPECT_FALSE(model.needSend);
  // An empty dictionary leaves extra, n_sex and txtid unset, while a default record holds an empty
  // list, "0" and an empty string.
  EXPECT_FALSE(model.extra);
  EXPECT_FALSE(model.n_sex);
  EXPECT_FALSE(model.txtid);
  EXPECT_EQ(model.primaryKey, "datetime");  // kept, so the record can be updated by its key
  EXPECT_EQ(model.mid, 0);
  EXPECT_EQ(model.datetime, 0);
}

TEST(Tab_MsgModelTest, DictionaryEntriesFillTheirFields) {
  const auto model = Tab_MsgModel::initWithJsonDictionary(nlohmann::ordered_json::parse(
      R"({"mid":"12","roomid":3,"datetime":45000.25,"needSend":1,"msg":"hi","extra":["a","b"],
          "n_sex":"1","guidlist":"[]","tel":139})"));
  // Types are converted both ways: the text "12" becomes the number 12, and the number 139 becomes
  // the text "139".
  EXPECT_EQ(model.mid, 12);
  EXPECT_EQ(model.roomid, 3);
  EXPECT_EQ(model.datetime, 45000.25);
  EXPECT_TRUE(model.needSend);
  EXPECT_EQ(model.msg, "hi");
  EXPECT_EQ(model.tel, "139");
  EXPECT_EQ(model.extra, (std::vector<std::string>{"a", "b"}));
  // Not read from a dictionary.
  EXPECT_FALSE(model.n_sex);
  EXPECT_FALSE(model.guidlist);
}

TEST(Tab_MsgModelTest, CopyKeepsTheTargetsRoomAndUnreadCount) {
  Tab_MsgModel room;
  room.roomid = 9;
  room.missed = 4;
  room.msg = "room text";
  room.extra = std::vector<std::string>{"x"};
  Tab_MsgModel chat;
  chat.msg = "old";
  chat.rowid = 17;
  chat.copyModel(room);
  // The source's roomid 9 and missed 4 are not copied; the target keeps its own 0s, and its rowid
  // 17.
  EXPECT_EQ(chat.roomid, 0);
  EXPECT_EQ(chat.missed, 0);
  EXPECT_EQ(chat.rowid, 17);
  EXPECT_EQ(chat.msg, "room text");
  EXPECT_EQ(chat.extra, room.extra);
}

TEST(Tab_MsgModelTest, ColumnsFollowTheFieldsWithoutNeedSend) {
  const Tab_MsgModel model;
  std::vector<std::string> stored;
  for (const DBColumn& column : model.columns()) {
    // Columns typed Unstored are skipped, so only the stored names are counted and checked.
    if (column.type != DBColumnType::Unstored) stored.push_back(column.name);
  }
  EXPECT_EQ(stored.front(), "b_Model");
  EXPECT_EQ(stored.back(), "comeFrom");
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "needSend"), 0);
  EXPECT_EQ(stored.size(), 31u);
}

}  // namespace
}  // namespace jq
