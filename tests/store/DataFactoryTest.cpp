/*
 * Checks DataFactory, the one shared store reached through shardDataFactory, against SQLite files
 * under the test home: a round trip for each record class, quoting of hostile text, rules for Json
 * where objects, the callback and raw-SQL forms, per-account files and rebuilding tables, plus
 * SandboxFile paths and the text-list and quoting helpers. A classtype integer picks both the
 * model class and its table, and a Json object gives the where conditions. Each test's TestContext
 * gives a fresh home, so the store file starts empty. The search helper fails the test when the
 * store returns no result at all, as opposed to an empty list.
 */
#include "store/DataFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundation/UserDefaults.h"
#include "link/Loger.h"
#include "store/AddressBookModel.h"
#include "store/LogInAccountModel.h"
#include "store/MoreModel.h"
#include "store/SandboxFile.h"
#include "store/SignInModel.h"
#include "store/SocialRoomModel.h"
#include "store/Tab_MsgModel.h"
#include "store/SqlQuote.h"
#include "store/SqliteDatabase.h"
#include "testing/TestContext.h"

namespace jq {
namespace {

using Json = nlohmann::ordered_json;

// The largest 32-bit int, used as a count that never limits a search.
constexpr int kAll = 2147483647;
constexpr int kMore = 10;
// Classtype numbers of the record classes; numbers outside this set, such as 22 or 29, are refused
// in ClassTypesWithoutRecordsGiveNothing.
constexpr int kRoom = 18;
constexpr int kAddressBook = 19;
constexpr int kAccount = 21;
constexpr int kSignIn = 28;
constexpr int kRoomMessage = 23;

// A single quote, and a text that would close a quoted SQL string and start a second statement;
// both must come back unchanged.
const std::string kQuoted = "it's";
const std::string kInjection = "'; DROP TABLE x; --";

// The stored values of a record, nested records left out (they are not read back).
std::vector<DBValue> storedValues(const DBModel& record) {
  std::vector<DBValue> values;
  for (const DBColumn& column : record.columns()) {
    // Only columns with both a setter and a getter are compared; any other column is left out.
    if (column.set && column.get) values.push_back(column.get(record));
  }
  return values;
}

class DataFactoryTest : public ::testing::Test {
 protected:
  // Every call reaches the one shared DataFactory, whose file follows the current context's
  // settings (see EachAccountHasItsOwnFileWithItsTables).
  DataFactory& store() { return *DataFactory::shardDataFactory(); }

  DataFactory::Records search(const Json& where, int classtype,
                              const std::optional<std::string>& order = std::nullopt,
                              int offset = 0, int count = kAll) {
    // By default the search starts at the first record with no order and no limit. A nullopt means
    // the search could not run, which fails the test and is then treated as no records.
    std::optional<DataFactory::Records> records =
        store().syncSearchWhere(where, order, offset, count, classtype);
    EXPECT_TRUE(records);
    return records.value_or(DataFactory::Records());
  }

  // The room is returned so the caller sees the rowid that the insert wrote back.
  std::shared_ptr<SocialRoomModel> insertRoom(int roomid, int orgid, const std::string& name) {
    auto room = std::make_shared<SocialRoomModel>();
    room->roomid = roomid;
    room->orgid = orgid;
    room->state = 1;
    room->name = name;
    EXPECT_TRUE(store().syncInsertToDB(*room, kRoom));
    return room;
  }

  jqtest::TestContext ctx;
};

// One class's round trip: make builds the record from fields, key must find exactly that record
// again, and change alters one stored value so the update shows.
struct RoundTripCase {
  int classtype;
  std::function<std::shared_ptr<DBModel>(const Json&)> make;
  Json fields;
  Json key;
  std::function<void(DBModel&)> change;
};

TEST_F(DataFactoryTest, EveryClassTypeRoundTripsThroughTheStoreFile) {
  const std::vector<RoundTripCase> cases = {
      {kRoom, SocialRoomModel::initWithJsonDictionary,
       {{"roomid", 41}, {"version", 3}, {"type", 2}, {"name", kQuoted}, {"roomType", 4},
        {"property", 1}, {"createJqid", 9001}, {"createDate", "2026-03-15 10:00:00"},
        {"userType", 1}, {"userCount", 12}, {"state", 1}, {"roomRemark", kInjection},
        {"orgid", 25}},
       {{"roomid", 41}},
       [](DBModel& r) { static_cast<SocialRoomModel&>(r).state = 3; }},
      {kAddressBook, AddressBookModel::initWithJsonDictionary,
       {{"searchID", 7}, {"gid", 70}, {"jqid", 80012}, {"name", kInjection}, {"imgPath", "a.jpg"},
        {"jqflag", 1}, {"deleteFlag", 0}, {"levelFlag", 1}, {"userID", "u-7"},
        {"addressBookFrom", "企业"}, {"orgid", 25}, {"roomID", 0}, {"phone01", "13800138000"},
        {"phone20", "13900139000"}},
       {{"levelFlag", "1"}, {"orgid", 25}, {"phone01", "13800138000"}},
       [](DBModel& r) { static_cast<AddressBookModel&>(r).phone02 = kQuoted; }},
      {kSignIn, SignInModel::initWithJsonDictionary,
       {{"guid", "g-1"}, {"type", 1}, {"longitude", 121.47}, {"latitude", 31.23},
        {"height", 4.5}, {"remark", kQuoted}, {"signDate", 46096.75}, {"signDay", "2026-03-15"},
        {"signIp", "10.0.0.2"}, {"address", "上海"}, {"isIn", 1}},
       {{"guid", "g-1"}},
       [](DBModel& r) { static_cast<SignInModel&>(r).latitude = -33.5; }},
      {kMore, MoreModel::initWithJsonDictionary,
       {{"ID", "999999991"}, {"_id", "1"}, {"name", kQuoted}, {"type", "0"}, {"lock", "1"},
        {"url", "http://example.test/a?b='c'"}, {"jpg", "3"}, {"parameter", kInjection},
        {"editurl", "http://example.test/e"}, {"pictype", 2}, {"itype", 3}, {"showorder", 5},
        {"datetime", 46096.5}, {"prnno", 1}, {"funtype", 1}, {"mode", 2}, {"requestType", 1},
        {"editmode", 1}, {"isstatus", 1}, {"orgid", "25"}, {"liftOrder", "2"}, {"funid", "f1"},
        {"homepageIsstauts", "1"}, {"backColor", "45CBE6"}},
       {{"ID", "999999991"}, {"orgid", "25"}},
       [](DBModel& r) { static_cast<MoreModel&>(r).homepageIsstauts = "0"; }},
      {kAccount, LogInAccountModel::initWithJsonDictionary,
       {{"userAccount", "13800138000@25"}, {"companyName", kQuoted},
        {"userPassWord", kInjection}, {"autoRemember", 1}},
       {{"userAccount", "13800138000@25"}},
       [](DBModel& r) { static_cast<LogInAccountModel&>(r).userPassWord = "n3w'pass"; }},
      {kRoomMessage,
       [](const Json& json) {
         return std::make_shared<Tab_MsgModel>(Tab_MsgModel::initWithJsonDictionary(json));
       },
       {{"jqid", 880002}, {"tel", "880002"}, {"who", 2}, {"type", 1}, {"msg", kInjection},
        {"datetime", 46096.5}, {"state", 4}, {"msgtype", 0}, {"orgid", 25}, {"roomid", 12},
        {"uuid", "6F9619FF-8B86-D011-B42D-00C04FC964FF"}, {"title", kQuoted}},
       {{"uuid", "6F9619FF-8B86-D011-B42D-00C04FC964FF"}},
       [](DBModel& r) { static_cast<Tab_MsgModel&>(r).state = 5; }},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.classtype);
    std::shared_ptr<DBModel> record = c.make(c.fields);
    ASSERT_TRUE(store().syncInsertToDB(*record, c.classtype));
    // The insert writes the new rowid back into the record, and it is positive.
    EXPECT_GT(record->rowid, 0);

    DataFactory::Records found = search(c.key, c.classtype);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->rowid, record->rowid);
    // Every read-back column must equal what was written, so quotes and the injected text in
    // fields survive the round trip.
    EXPECT_EQ(storedValues(*found[0]), storedValues(*record));

    c.change(*found[0]);
    ASSERT_TRUE(store().syncUpdateToDB(*found[0], c.classtype));
    DataFactory::Records changed = search(c.key, c.classtype);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(storedValues(*changed[0]), storedValues(*found[0]));
    // change must alter a stored value, or this comparison with the original record would fail.
    EXPECT_NE(storedValues(*changed[0]), storedValues(*record));

    ASSERT_TRUE(store().syncDeleteToDB(*changed[0], c.classtype));
    EXPECT_TRUE(search(c.key, c.classtype).empty());
  }
  // With no account settings the store uses the shared file JQCall.db under Documents/DataBase.
  EXPECT_TRUE(std::filesystem::is_regular_file(ctx.home() / "Documents" / "DataBase" / "JQCall.db"));
  EXPECT_FALSE(store().IsDataBase());
}

TEST_F(DataFactoryTest, HostileTextsAreStoredAndFoundUnchanged) {
  for (const std::string& text : {kQuoted, kInjection}) {
    LogInAccountModel account;
    account.userAccount = text;
    account.companyName = text;
    ASSERT_TRUE(store().syncInsertToDB(account, kAccount));
    // recordsAs turns the generic records into LogInAccountModel pointers.
    auto found = recordsAs<LogInAccountModel>(search({{"userAccount", text}}, kAccount));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->companyName, text);
  }
  // An empty Json where matches every row, so both inserted accounts are there.
  EXPECT_EQ(search(Json(), kAccount).size(), 2u);
}

// companyName is left unset, is written as empty text, and comes back as an engaged empty optional
// rather than nullopt, so a search for "" finds it.
TEST_F(DataFactoryTest, AbsentTextIsStoredAsEmptyText) {
  LogInAccountModel account;
  account.userAccount = "13800138000@25";
  ASSERT_TRUE(store().syncInsertToDB(account, kAccount));
  auto found = recordsAs<LogInAccountModel>(search({{"companyName", ""}}, kAccount));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->companyName, std::optional<std::string>(""));
}

TEST_F(DataFactoryTest, ListOfValuesStaysWithinTheOtherConditions) {
  insertRoom(5, 1, "ours");
  insertRoom(6, 2, "theirs");
  // A Json array value gives a list of allowed values ANDed with the other keys: room 6 is in the
  // list but has orgid 2, so only room 5 matches.
  auto found = recordsAs<SocialRoomModel>(search({{"orgid", 1}, {"roomid", {5, 6}}}, kRoom));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->name, "ours");
  // With an empty list the search still finds room 5, so an empty list does not rule out every
  // row.
  EXPECT_EQ(search({{"orgid", 1}, {"roomid", Json::array()}}, kRoom).size(), 1u);
}

TEST_F(DataFactoryTest, KeyThatIsNotAColumnIsRefused) {
  insertRoom(5, 1, "ours");
  Loger::clearLog();
  // A key that is not a column name makes the search return nothing and the delete remove nothing;
  // both write "is not a column" to the Loger log, which was cleared just before.
  EXPECT_TRUE(search({{"roomid", 5}, {"1=1 or roomid", 5}}, kRoom).empty());
  store().deleteWhereData({{"roomid", 5}, {"1=1 or roomid", 5}}, kRoom);
  EXPECT_NE(Loger::getLogString().find("is not a column"), std::string::npos);
  // Room 5 is still there, so the refused delete did nothing.
  EXPECT_EQ(search({{"roomid", 5}}, kRoom).size(), 1u);
}

TEST_F(DataFactoryTest, EmptyWhereDeletesNothing) {
  insertRoom(5, 1, "ours");
  Loger::clearLog();
  // An empty where object deletes nothing and writes no success text to the log.
  store().deleteWhereData(Json::object(), kRoom);
  EXPECT_EQ(search(Json(), kRoom).size(), 1u);
  EXPECT_EQ(Loger::getLogString().find("删除成功"), std::string::npos);
  // orgid given as the string "1" still matches the integer stored by insertRoom, and the delete
  // logs its success text.
  store().deleteWhereData({{"orgid", "1"}}, kRoom);
  EXPECT_TRUE(search(Json(), kRoom).empty());
  EXPECT_NE(Loger::getLogString().find("删除成功"), std::string::npos);
}

TEST_F(DataFactoryTest, CallbackFormsDeliverBeforeTheyReturn) {
  insertRoom(5, 1, "ours");
  size_t searched = 0;
  size_t searchedInside = 0;
  // The callback forms deliver before returning, so the counts can be checked right after the
  // call.
  store().searchWhere({{"roomid", 5}}, std::nullopt, 0, kAll, kRoom,
                      [&](const DataFactory::Records& records) {
                        searched = records.size();
                        // The callback may use the store again.
                        searchedInside = search(Json(), kRoom).size();
                      });
  EXPECT_EQ(searched, 1u);
  EXPECT_EQ(searchedInside, 1u);

  size_t raw = 0;
  // #TABLE# becomes the classtype's table; selecting rowid first gives each record its real rowid,
  // unlike the select * queries below.
  store().rawSql("select rowid,* from #TABLE#", kRoom,
                 [&](const DataFactory::Records& records) { raw = records.size(); });
  EXPECT_EQ(raw, 1u);

  SocialRoomModel room;
  room.roomid = 6;
  // insertToDB writes room.rowid back before returning, like the sync form.
  store().insertToDB(room, kRoom);
  EXPECT_GT(room.rowid, 0);
  room.state = 3;
  store().updateToDB(room, kRoom);
  EXPECT_EQ(recordsAs<SocialRoomModel>(search({{"roomid", 6}}, kRoom))[0]->state, 3);
  store().deleteToDB(room, kRoom);
  // Clearing kMore's table leaves the rooms alone; room 6 was deleted, so only room 5 is left.
  store().clearTableData(kMore);
  EXPECT_EQ(search(Json(), kRoom).size(), 1u);
  store().clearTableData(kRoom);
  EXPECT_TRUE(search(Json(), kRoom).empty());
}

TEST_F(DataFactoryTest, ClassTypesWithoutRecordsGiveNothing) {
  // None of these numbers has a record class: searches give nullopt rather than an empty list,
  // callbacks never run and every write fails.
  for (int classtype : {29, -1, 0, 22}) {
    SCOPED_TRACE(classtype);
    EXPECT_FALSE(store().syncSearchWhere(Json(), std::nullopt, 0, kAll, classtype));
    EXPECT_FALSE(store().syncRawSql("select * from #TABLE#", classtype));
    bool called = false;
    store().searchWhere(Json(), std::nullopt, 0, kAll, classtype,
                        [&](const DataFactory::Records&) { called = true; });
    store().rawSql("select * from #TABLE#", classtype,
                   [&](const DataFactory::Records&) { called = true; });
    EXPECT_FALSE(called);
    SocialRoomModel room;
    EXPECT_FALSE(store().syncInsertToDB(room, classtype));
    EXPECT_FALSE(store().syncUpdateToDB(room, classtype));
    EXPECT_FALSE(store().syncDeleteToDB(room, classtype));
  }
}

TEST_F(DataFactoryTest, RecordOfAnotherClassIsRefused) {
  SignInModel signIn;
  signIn.guid = "g";
  // A SignInModel under the room classtype is refused and nothing is written.
  EXPECT_FALSE(store().syncInsertToDB(signIn, kRoom));
  EXPECT_TRUE(search(Json(), kRoom).empty());
}

TEST_F(DataFactoryTest, RawSqlNamesTheTableEverywhere) {
  const std::vector<std::pair<std::string, double>> signIns = {
      {"g1", 46095.4}, {"g2", 46096.4}, {"g3", 46096.6}, {"g4", 46098.4}};
  for (const auto& [guid, date] : signIns) {
    SignInModel signIn;
    signIn.guid = guid;
    signIn.signDate = date;
    // signDay holds the whole part of signDate as text, for example 46096.4 gives "46096".
    signIn.signDay = std::to_string(static_cast<int>(date));
    ASSERT_TRUE(store().syncInsertToDB(signIn, kSignIn));
  }
  // The range keeps g1, g2 and g3; grouping by signDay folds g2 and g3 into one row for "46096",
  // so two days come back, the later one first.
  auto days = recordsAs<SignInModel>(*store().syncRawSql(
      "select * from #TABLE# where (signDate>=46095.000000 and signDate <46097.000000) "
      "group by signDay order by signDate desc",
      kSignIn));
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0]->signDay, "46096");
  EXPECT_EQ(days[1]->signDay, "46095");
  EXPECT_EQ(days[1]->rowid, 0);  // "select *": the first column, a text, read as a number

  // #TABLE# is replaced inside the subquery too; sqlQuote makes "46096" a quoted literal, so g2
  // and g3 match.
  auto inRange = store().syncRawSql(
      "select rowid,* from #TABLE# where guid in (select guid from #TABLE# where signDay = " +
          sqlQuote("46096") + ")",
      kSignIn);
  EXPECT_EQ(inRange->size(), 2u);
  // A query that matches nothing gives an engaged empty list, so the dereference is valid.
  EXPECT_TRUE(store().syncRawSql("select * from #TABLE# where signDate >= 50000", kSignIn)->empty());
}

TEST_F(DataFactoryTest, RawUpdateAndDeleteAreCarriedOut) {
  for (int searchID : {1, 2, 3}) {
    AddressBookModel person;
    person.searchID = searchID;
    person.levelFlag = searchID == 3 ? 1 : 0;
    ASSERT_TRUE(store().syncInsertToDB(person, kAddressBook));
  }
  // Statements that return no rows give an engaged empty list.
  EXPECT_TRUE(store().syncRawSql("update #TABLE# set deleteFlag=1 where levelFlag=0", kAddressBook)
                  ->empty());
  // The rows with searchID 1 and 2, marked by the update, are deleted; the row with searchID 3
  // stays.
  EXPECT_TRUE(store().syncRawSql("delete from #TABLE# where deleteFlag=1 and levelFlag=0",
                                 kAddressBook)
                  ->empty());
  auto left = recordsAs<AddressBookModel>(*store().syncRawSql("select * from #TABLE# ", kAddressBook));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->rowid, 3);  // the first column, searchID
}

TEST_F(DataFactoryTest, UpdateOfANewRecordGoesByKey) {
  insertRoom(5, 1, "first");
  insertRoom(5, 1, "second");
  SocialRoomModel room;
  room.roomid = 5;
  room.name = "renamed";
  // room was never inserted, so the update matches by roomid and rewrites both rooms that have
  // roomid 5.
  ASSERT_TRUE(store().syncUpdateToDB(room, kRoom));
  auto rooms = recordsAs<SocialRoomModel>(search({{"roomid", "5"}}, kRoom));
  ASSERT_EQ(rooms.size(), 2u);
  for (const auto& found : rooms) {
    EXPECT_EQ(found->name, "renamed");
    EXPECT_EQ(found->orgid, 0);  // every column is written
  }
  // The delete also goes by key and removes both rows.
  ASSERT_TRUE(store().syncDeleteToDB(room, kRoom));
  EXPECT_TRUE(search(Json(), kRoom).empty());
}

TEST_F(DataFactoryTest, OrderOffsetAndCount) {
  for (int order : {3, 1, 2}) {
    MoreModel entry;
    entry._id = std::to_string(order);
    entry.showorder = order;
    entry.orgid = "25";
    ASSERT_TRUE(store().syncInsertToDB(entry, kMore));
  }
  // Sorted by showorder the entries are 1, 2, 3; offset 1 with count 1 gives the middle one.
  auto page = recordsAs<MoreModel>(search({{"orgid", "25"}}, kMore, "showorder asc", 1, 1));
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]->showorder, 2);
  // A blank order string is accepted, and count 0 returns nothing.
  EXPECT_TRUE(search(Json(), kMore, "   ", 0, 0).empty());
  // With the default count all three come back, so the blank order does not make the search fail.
  EXPECT_EQ(search(Json(), kMore, "   ").size(), 3u);
}

TEST_F(DataFactoryTest, NestedRecordIsStoredAsItsDescription) {
  auto room = std::make_shared<SocialRoomModel>();
  room->roomid = 5;
  room->createUserModel = std::make_shared<Tab_RoomUserModel>();
  room->createUserModel->name = "it's me";
  ASSERT_TRUE(store().syncInsertToDB(*room, kRoom));
  auto found = recordsAs<SocialRoomModel>(search({{"roomid", 5}}, kRoom));
  ASSERT_EQ(found.size(), 1u);
  // The nested record is not read back into the model.
  EXPECT_FALSE(found[0]->createUserModel);

  auto db = SqliteDatabase::open(store().getDBPath());
  ASSERT_TRUE(db);
  auto select = db->prepare("select createUserModel from SocialRoom");
  ASSERT_TRUE(select);
  ASSERT_EQ(select->step(), SqliteStatement::Step::Row);
  // The column holds the nested record's description() text, quote included, as the insert wrote
  // it.
  EXPECT_EQ(select->columnText(0), room->createUserModel->description());
}

TEST_F(DataFactoryTest, EachAccountHasItsOwnFileWithItsTables) {
  // This room goes into the shared file, before any account settings exist.
  insertRoom(5, 1, "before sign-in");
  ctx.context().userDefaults().setString("phoneNumber", "13800138000");
  ctx.context().userDefaults().setInteger("loginorgid", 25);
  // Once phoneNumber and loginorgid are set, the store uses a file named from them, which starts
  // with no rooms.
  EXPECT_TRUE(search(Json(), kRoom).empty());
  insertRoom(6, 25, "account's");
  EXPECT_EQ(store().getDBPath(),
            (ctx.home() / "Documents" / "DataBase" / "JQCall.db-13800138000@25.db").string());

  auto db = SqliteDatabase::open(store().getDBPath());
  ASSERT_TRUE(db);
  auto tables = db->prepare("select name from sqlite_master where type='table' order by name");
  ASSERT_TRUE(tables);
  std::vector<std::string> names;
  while (tables->step() == SqliteStatement::Step::Row) names.push_back(*tables->columnText(0));
  // Every class's table exists in the new file, not only the room table just used.
  for (const char* table : {"AddressBookTable", "LogInAccountModel", "MoreSQL", "SignIn",
                            "SocialRoom"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), table), names.end()) << table;
  }
}

TEST_F(DataFactoryTest, TablesComeBackAfterTheFileIsReplaced) {
  insertRoom(5, 1, "gone");
  const std::string path = store().getDBPath();
  // After the file is removed, these three calls in this order leave the store working on an empty
  // file: the search finds nothing and a new insert is found.
  ASSERT_TRUE(std::filesystem::remove(path));
  store().forgetCreatedTables();
  store().CreateDataBase();
  store().CreateTable();
  EXPECT_TRUE(search(Json(), kRoom).empty());
  insertRoom(6, 1, "new");
  EXPECT_EQ(search(Json(), kRoom).size(), 1u);
}

TEST_F(DataFactoryTest, SandboxFilePaths) {
  const std::string documents = (ctx.home() / "Documents").string();
  EXPECT_EQ(SandboxFile::GetDocumentPath(), documents);
  // The path joins Documents, the subfolder and the file name, and the folder exists afterwards,
  // as the next check shows.
  const std::string file = SandboxFile::GetPathForDocuments("a.plist", "x/y");
  EXPECT_EQ(file, documents + "/x/y/a.plist");
  EXPECT_TRUE(SandboxFile::IsFileExists(documents + "/x/y"));
  EXPECT_TRUE(SandboxFile::WriteFileDictionary({{"k", "it's"}}, file));
  // Only a Json object can be written as a dictionary; an array is refused.
  EXPECT_FALSE(SandboxFile::WriteFileDictionary(Json::array(), file));
  EXPECT_TRUE(SandboxFile::GetDataForDocuments("a.plist", "x/y"));
  // Subpaths are relative to the given folder and include folders as well as files.
  EXPECT_EQ(SandboxFile::GetSubpathsAtPath(documents + "/x"),
            std::vector<std::string>({"y", "y/a.plist"}));
  // deleteAllForDocumentsDir empties x but keeps x itself; DeleteFile then removes it.
  SandboxFile::deleteAllForDocumentsDir("x");
  EXPECT_TRUE(SandboxFile::IsFileExists(documents + "/x"));
  EXPECT_FALSE(SandboxFile::IsFileExists(documents + "/x/y"));
  SandboxFile::DeleteFile(documents + "/x");
  EXPECT_FALSE(SandboxFile::IsFileExists(documents + "/x"));
}

TEST(TextListTest, StoredTextsSplitOnColonsOnly) {
  using List = std::optional<std::vector<std::string>>;
  // Texts split on ':' only, so a comma stays inside a name and a trailing colon gives an empty
  // last entry. A parenthesised form is also read, split on commas with spaces, newlines and
  // quotes dropped, so "a b" becomes "ab". nullopt stays nullopt, and empty text gives an empty
  // list.
  const std::vector<std::pair<std::optional<std::string>, List>> cases = {
      {std::nullopt, std::nullopt},
      {"", List(std::vector<std::string>())},
      {"a.doc:1024", List({"a.doc", "1024"})},
      {"my file, v2.doc:2048:", List({"my file, v2.doc", "2048", ""})},
      {"(\n    \"a b\",\n    c\n)", List({"ab", "c"})},
      {"()", List(std::vector<std::string>())},
  };
  for (const auto& [text, list] : cases) {
    EXPECT_EQ(dbvalue::splitTextList(text), list) << text.value_or("(none)");
  }
  // joinTextList joins with ':', and nullopt gives empty text.
  EXPECT_EQ(dbvalue::joinTextList(List({"my file, v2.doc", "2048"})), "my file, v2.doc:2048");
  EXPECT_EQ(dbvalue::joinTextList(std::nullopt), "");
}

TEST(SqlQuoteTest, DoublesQuotes) {
  // The text is wrapped in single quotes and each inner quote is doubled.
  EXPECT_EQ(sqlQuote(kQuoted), "'it''s'");
  EXPECT_EQ(sqlQuote(""), "''");
}

}  // namespace
}  // namespace jq
