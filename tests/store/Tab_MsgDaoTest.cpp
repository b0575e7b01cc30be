/*
 * Tests Tab_MsgDao on the chat store from ChatStoreFixture. It covers updates by uuid or by a
 * caller-written WHERE clause, paging, and the conversation list. It also covers the cached top
 * message number, and how texts, missing texts and extra lists are stored and read back.
 * Missed-call counts bound by jqid, request texts parsed into fields, and false or empty answers
 * on a file without the table are checked too. message() builds a chat record whose msg and uuid
 * come from mid.
 */
#include "store/Tab_MsgDao.h"

#include <gtest/gtest.h>

#include "link/dm.h"
#include "store/DataFactory.h"
#include "store/SocialRoomModel.h"
#include "store/SqlQuote.h"
#include "store/JQ_DBConn.h"
#include "store/SqliteDatabase.h"
#include "tests/store/ChatStoreFixture.h"

namespace jq {
namespace {

constexpr int kUnread = static_cast<int>(MessageState::Unread);

// datetime is the sort time, so tests pass it to set the order of messages independent of mid.
Tab_MsgModel message(int mid, const std::string& tel, double datetime, int state = 5) {
  Tab_MsgModel model;
  model.mid = mid;
  model.tel = tel;
  model.datetime = datetime;
  model.state = state;
  model.type = static_cast<int>(MessageKind::Chat);
  model.msg = "m" + std::to_string(mid);
  model.uuid = "U" + std::to_string(mid);
  return model;
}

std::vector<int> mids(const std::vector<Tab_MsgModel>& models) {
  std::vector<int> result;
  for (const auto& model : models) result.push_back(model.mid);
  return result;
}

class Tab_MsgDaoTest : public ChatStoreFixture {
 protected:
  void add(const Tab_MsgModel& model) { ASSERT_TRUE(dao.addNewMsgModel(model)); }

  Tab_MsgModel byUuid(const std::string& uuid) {
    const auto found = dao.getMsgListByUUID(uuid);
    EXPECT_EQ(found.size(), 1u) << uuid;
    // After a failed expectation a default model is returned, so the test can go on and report
    // further differences.
    return found.empty() ? Tab_MsgModel() : found[0];
  }

  Tab_MsgDao dao;
};

TEST_F(Tab_MsgDaoTest, StateChangesByUuid) {
  add(message(1, "100", 1, static_cast<int>(MessageState::Sending)));
  add(message(2, "100", 2, static_cast<int>(MessageState::Sending)));
  ASSERT_TRUE(dao.updateState(static_cast<int>(MessageState::Acknowledged), "U1"));
  EXPECT_EQ(byUuid("U1").state, static_cast<int>(MessageState::Acknowledged));
  EXPECT_EQ(byUuid("U2").state, static_cast<int>(MessageState::Sending));
  // The caller writes the clause and quotes the value with sqlQuote; it matches both rows of tel
  // 100.
  ASSERT_TRUE(dao.updateStateWhere(static_cast<int>(MessageState::Failed), "tel=" + sqlQuote("100")));
  EXPECT_EQ(byUuid("U1").state, static_cast<int>(MessageState::Failed));
  EXPECT_EQ(byUuid("U2").state, static_cast<int>(MessageState::Failed));
}

TEST_F(Tab_MsgDaoTest, OtherFieldsChangeByUuid) {
  add(message(1, "100", 1));
  add(message(2, "100", 2));
  ASSERT_TRUE(dao.updateResult(3, "U1"));
  ASSERT_TRUE(dao.updateDate(45000.5, "U1"));
  // updateCid sets cid and result together and leaves the datetime as stored.
  ASSERT_TRUE(dao.updateCid(7, 1, "U2"));
  const Tab_MsgModel first = byUuid("U1");
  EXPECT_EQ(first.result, 3);
  EXPECT_DOUBLE_EQ(first.datetime, 45000.5);
  const Tab_MsgModel second = byUuid("U2");
  EXPECT_EQ(second.cid, 7);
  EXPECT_EQ(second.result, 1);
  EXPECT_DOUBLE_EQ(second.datetime, 2);
}

TEST_F(Tab_MsgDaoTest, PagesOfAConversationComeNewestFirst) {
  for (int mid = 1; mid <= 50; ++mid) add(message(mid, "100", mid));
  for (int mid = 51; mid <= 60; ++mid) add(message(mid, "200", mid));
  const std::string clause = "tel=" + sqlQuote("100");
  // Pages are newest first: with datetime equal to mid, limit 20 at offset 20 skips 50 to 31 and
  // gives 30 down to 11; offset 40 leaves only 10 rows.
  const auto page = dao.getMsgListWhere(clause, 20, 20);
  std::vector<int> expected;
  for (int mid = 30; mid >= 11; --mid) expected.push_back(mid);
  EXPECT_EQ(mids(page), expected);
  EXPECT_EQ(mids(dao.getMsgListWhere(clause, 20, 40)), (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(dao.getTotalOffsetWhere(clause), 50);
  EXPECT_EQ(dao.getMsgListByTel("200").size(), 10u);
}

TEST_F(Tab_MsgDaoTest, ConversationListShowsEachNewestMessageNewestFirst) {
  // Stored out of time order, so the file order gives no help.
  add(message(1, "100", 1));
  add(message(10, "100", 10));
  add(message(5, "100", 5));
  add(message(7, "100", 7, kUnread));
  add(message(20, "200", 8, kUnread));
  add(message(21, "200", 3, kUnread));
  add(message(22, "200", 2, kUnread));
  add(message(30, "300", 12));

  // One row per tel, holding that tel's newest message, ordered newest first: 300 (time 12), 100
  // (time 10, mid 10), 200 (time 8, mid 20). missedCount counts the tel's unread messages: 0, 1
  // (mid 7) and 3.
  const auto list = dao.getAllMsg();
  ASSERT_EQ(mids(list), (std::vector<int>{30, 10, 20}));
  EXPECT_EQ(list[0].missedCount, 0);
  EXPECT_EQ(list[1].msg, "m10");
  EXPECT_EQ(list[1].missedCount, 1);
  EXPECT_EQ(list[2].missedCount, 3);

  // getMsgList gives the same rows oldest first, so 200's message leads and 300's comes last.
  const auto ascending = dao.getMsgList();
  ASSERT_EQ(ascending.size(), 3u);
  EXPECT_EQ(ascending[0].msg, "m20");
  EXPECT_EQ(ascending[0].missedCount, 3);
  EXPECT_EQ(ascending[2].msg, "m30");
}

TEST_F(Tab_MsgDaoTest, EmptyTableHasNoConversations) {
  EXPECT_TRUE(dao.getAllMsg().empty());
  EXPECT_TRUE(dao.getMsgList().empty());
}

TEST_F(Tab_MsgDaoTest, TopNumberIsCachedFromTheLastAdd) {
  EXPECT_EQ(dao.getTopOne(), 0);
  // Adds 90 then 40; the value the dao keeps is the last one added, not the highest.
  add(message(90, "100", 1));
  add(message(40, "100", 2));
  // The cache answers, though a higher number is stored.
  EXPECT_EQ(dao.getTopOne(), 40);
}

TEST_F(Tab_MsgDaoTest, TopNumberIsReadUntilOneIsKnown) {
  EXPECT_EQ(dao.getTopOne(), 0);
  // Rows written by an earlier run of the client.
  auto db = SqliteDatabase::open(JQ_DBConn().getFilePath());
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->exec("INSERT INTO tab_msg(mid,tel) VALUES (90,'1'),(12,'2')"));
  // A zero result is not kept, so this call reads the table again and finds the highest stored
  // mid, 90.
  EXPECT_EQ(dao.getTopOne(), 90);
}

TEST_F(Tab_MsgDaoTest, TopNumberOfTheSignedInUser) {
  dm::getInstance()->jqid = 5001;
  Tab_MsgModel own = message(12, "100", 1);
  own.jqid = 5001;
  add(own);
  Tab_MsgModel other = message(13, "100", 2);
  other.jqid = 5002;
  add(other);
  // Only the message whose jqid matches the signed-in 5001 counts, so the answer is 12, not the
  // higher 13.
  EXPECT_EQ(dao.getTopMsgMidByjqid(), 12);
}

TEST_F(Tab_MsgDaoTest, TextsAreStoredAndReadBackUnchanged) {
  // Quotes, a statement terminator, non-ASCII and format-like characters must pass through as
  // plain values in every write, lookup, update and delete.
  const std::string texts[] = {"it's", "'; DROP TABLE tab_msg; --", "中文 ^1^", "", "a\"b%@%s"};
  int mid = 0;
  for (const std::string& text : texts) {
    ++mid;
    Tab_MsgModel model = message(mid, text, mid);
    model.msg = text;
    model.caption = text;
    model.uuid = text + "#";
    add(model);
    const Tab_MsgModel read = byUuid(text + "#");
    EXPECT_EQ(read.msg, text);
    EXPECT_EQ(read.caption, text);
    EXPECT_EQ(read.tel, text);
    EXPECT_EQ(dao.getMsgListByTel(text).size(), 1u) << text;
    ASSERT_TRUE(dao.updateTitle(text, "uuid=" + sqlQuote(text + "#")));
    EXPECT_EQ(byUuid(text + "#").title, text);
  }
  EXPECT_EQ(dao.getAllMsg().size(), std::size(texts));
  // Deleting by the tel that looks like a statement removes only its own row, leaving 4.
  ASSERT_TRUE(dao.delSomeMsgByTel("'; DROP TABLE tab_msg; --"));
  EXPECT_EQ(dao.getAllMsg().size(), std::size(texts) - 1);
}

TEST_F(Tab_MsgDaoTest, MissingTextsAreStoredAsNullText) {
  Tab_MsgModel model = message(1, "100", 1);
  model.caption.reset();
  model.title.reset();
  model.extra.reset();
  add(model);
  const Tab_MsgModel read = byUuid("U1");
  // A missing text is stored as the literal text "(null)", which the clause on caption finds;
  // guid, never set, reads the same way.
  EXPECT_EQ(read.caption, "(null)");
  EXPECT_EQ(read.title, "(null)");
  EXPECT_EQ(read.guid, "(null)");
  EXPECT_EQ(read.extra, (std::vector<std::string>{"(null)"}));
  EXPECT_EQ(dao.getTotalOffsetWhere("caption='(null)'"), 1);
}

TEST_F(Tab_MsgDaoTest, ANewRecordIsStoredWithItsDefaults) {
  Tab_MsgModel model;
  model.uuid = "fresh";
  add(model);
  const Tab_MsgModel read = byUuid("fresh");
  EXPECT_EQ(read.msgtype, 0);
  EXPECT_EQ(read.fileTransState, 0);
  EXPECT_EQ(read.txtid, "");
  // An empty list is stored as the empty text, which reads back as one empty item.
  EXPECT_EQ(read.extra, (std::vector<std::string>{""}));
}

TEST_F(Tab_MsgDaoTest, ExtraItemsAreJoinedAndSplitAtColons) {
  Tab_MsgModel model = message(1, "100", 1);
  model.extra = std::vector<std::string>{"a", "b c", "", "d,e"};
  add(model);
  // Items are joined at colons on write and split there on read, so items holding spaces, commas
  // or nothing survive.
  EXPECT_EQ(byUuid("U1").extra, model.extra);
}

TEST_F(Tab_MsgDaoTest, FileTransferStateChangesOnlyWhatIsGiven) {
  struct Case {
    std::optional<std::string> msg;
    std::vector<std::string> extra;
    std::string expectedMsg;
    std::vector<std::string> expectedExtra;
  };
  // Each case starts from a fresh row with msg "m1" and extra {"old"}; an empty extra list keeps
  // the stored extra, and no msg keeps the stored msg.
  const Case cases[] = {
      {"new.jpg", {"x", "y", "z"}, "new.jpg", {"x", "y", "z"}},
      {"new.jpg", {}, "new.jpg", {"old"}},
      {std::nullopt, {"x"}, "m1", {"x"}},
      {std::nullopt, {}, "m1", {"old"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dao.deleteAllMsg());
    Tab_MsgModel model = message(1, "100", 1);
    model.extra = std::vector<std::string>{"old"};
    add(model);
    ASSERT_TRUE(dao.updateFileTransState(3, c.msg, c.extra, "U1"));
    const Tab_MsgModel read = byUuid("U1");
    EXPECT_EQ(read.fileTransState, 3);
    EXPECT_EQ(read.msg, c.expectedMsg);
    EXPECT_EQ(read.extra, c.expectedExtra);
  }
  // The shorter overloads take a state, an optional msg and the uuid, and leave extra as stored.
  ASSERT_TRUE(dao.updateFileTransState(5, std::nullopt, "U1"));
  EXPECT_EQ(byUuid("U1").fileTransState, 5);
  ASSERT_TRUE(dao.updateFileTransState(4, "b.doc", "U1"));
  EXPECT_EQ(byUuid("U1").msg, "b.doc");
}

TEST_F(Tab_MsgDaoTest, MissedCallsBindTheJqNumber) {
  struct Row {
    int jqid;
    const char* comeFrom;
    int state;
  };
  // Four call records: jqid 7 unread, 8 unread, 8 read, and 7 unread but with comeFrom "phone"
  // instead of the call-record text.
  const Row rows[] = {{7, "通话记录", kUnread}, {8, "通话记录", kUnread}, {8, "通话记录", 5}, {7, "phone", kUnread}};
  int mid = 0;
  for (const Row& row : rows) {
    ++mid;
    Tab_MsgModel model = message(mid, "100", mid, row.state);
    model.jqid = row.jqid;
    model.comeFrom = row.comeFrom;
    add(model);
  }
  struct Case {
    std::optional<std::string> jqid;
    uint32_t count;
  };
  // Worked through: "7" counts 1, since the "phone" row is not a call record; "8" counts 1, since
  // one is read; "7 OR 1=1" counts 0 because jqid is bound as a value; an empty or missing jqid
  // counts all unread call records, 2.
  const Case cases[] = {{"7", 1}, {"8", 1}, {"9", 0}, {"7 OR 1=1", 0}, {"", 2}, {std::nullopt, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(dao.getMissedCallMsgNumByJqid(c.jqid), c.count) << c.jqid.value_or("none");
  }
  // The bound text matches no jqid, so nothing changes; "7" then marks one read, and the empty
  // text marks the rest.
  ASSERT_TRUE(dao.updateMissedCallMsgStateToReadedByJqid("7 OR 1=1"));
  EXPECT_EQ(dao.getMissedCallMsgNumByJqid(std::nullopt), 2u);
  ASSERT_TRUE(dao.updateMissedCallMsgStateToReadedByJqid("7"));
  EXPECT_EQ(dao.getMissedCallMsgNumByJqid(std::nullopt), 1u);
  ASSERT_TRUE(dao.updateMissedCallMsgStateToReadedByJqid(""));
  EXPECT_EQ(dao.getMissedCallMsgNumByJqid(std::nullopt), 0u);
}

TEST_F(Tab_MsgDaoTest, RequestsAreReadFromTheirText) {
  auto room = std::make_shared<SocialRoomModel>();
  room->roomid = 321;
  room->state = 1;
  room->name = "Team";
  // Room 321 must exist in the object store for a request naming it to get n_model.
  ASSERT_TRUE(DataFactory::shardDataFactory()->syncInsertToDB(*room, 18));

  struct Case {
    int type;
    std::string msg;
    std::optional<std::string> name, sex, addr, txt;
    bool room;
  };
  // Type 3 texts read "room:name:sex:addr[:txt]" and set n_model only for a known room; with fewer
  // than four fields, only sex is set, to "0". Type 4 texts read "name:sex:addr:txt" with no room.
  const Case cases[] = {
      {3, "321:Li:1:Beijing:let me in", "Li", "1", "Beijing", "let me in", true},
      {3, "321:Li:1:Beijing", "Li", "1", "Beijing", std::nullopt, true},
      {3, ":Li:1:Beijing:hi", "Li", "1", "Beijing", "hi", false},
      {3, "322:Li:1:Beijing", "Li", "1", "Beijing", std::nullopt, false},
      {3, "321:Li:1", std::nullopt, "0", std::nullopt, std::nullopt, false},
      {4, "Wang:0:Shanghai:ACME", "Wang", "0", "Shanghai", "ACME", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dao.deleteAllMsg());
    Tab_MsgModel model = message(1, "-1", 1);
    model.type = c.type;
    model.msg = c.msg;
    add(model);
    const Tab_MsgModel read = byUuid("U1");
    EXPECT_EQ(read.n_name, c.name) << c.msg;
    EXPECT_EQ(read.n_sex, c.sex) << c.msg;
    EXPECT_EQ(read.n_addr, c.addr) << c.msg;
    EXPECT_EQ(read.n_txt, c.txt) << c.msg;
    EXPECT_EQ(read.n_model != nullptr, c.room) << c.msg;
    // The conversation list parses type 3 texts the same way as the uuid lookup.
    if (c.type == 3) EXPECT_EQ(dao.getAllMsg().at(0).n_name, c.name) << c.msg;
  }
}

TEST_F(Tab_MsgDaoTest, CardsAreFoundByKindPeerAndResult) {
  Tab_MsgModel card = message(1, "-2", 1);
  card.type = static_cast<int>(MessageKind::CardExchangeRequest);
  card.jqid = 77;
  add(card);
  add(message(2, "100", 2));
  EXPECT_EQ(mids(dao.getCardByType(4, 77, 0)), (std::vector<int>{1}));
  // Sets result 2 for jqid 77 and kind 4, so the lookup for result 0 finds nothing.
  ASSERT_TRUE(dao.updateResult(2, 77, 4));
  EXPECT_TRUE(dao.getCardByType(4, 77, 0).empty());
  ASSERT_TRUE(dao.updateResultWhere(1, "jqid=77"));
  EXPECT_EQ(dao.getCardByType(4, 77, 1).size(), 1u);
}

TEST_F(Tab_MsgDaoTest, DeletesByClauseAndAll) {
  add(message(1, "100", 1));
  add(message(2, "200", 2));
  add(message(3, "300", 3));
  ASSERT_TRUE(dao.delSomeMsgWhere("tel=" + sqlQuote("100")));
  // Moving tel 200 to time 9 makes it newer than tel 300, so the list reads 2 then 3.
  ASSERT_TRUE(dao.updateDateWhere(9, "tel=" + sqlQuote("200")));
  EXPECT_EQ(mids(dao.getAllMsg()), (std::vector<int>{2, 3}));
  ASSERT_TRUE(dao.deleteAllMsg());
  EXPECT_TRUE(dao.getAllMsg().empty());
}

TEST_F(Tab_MsgDaoTest, FailuresAnswerFalseOrNothing) {
  // A file without the table: every statement fails.
  const Tab_MsgDao bare((ctx.home() / "bare.db").string());
  add(message(1, "100", 1));
  // bare and dao share the kept top number, so this failed add on bare is what dao reports below.
  EXPECT_FALSE(bare.addNewMsgModel(message(5, "100", 1)));
  // The failed add still sets the top number.
  EXPECT_EQ(dao.getTopOne(), 5);
  EXPECT_FALSE(bare.updateState(2, "U5"));
  EXPECT_FALSE(bare.delSomeMsgWhere("1=1"));
  EXPECT_TRUE(bare.getAllMsg().empty());
  EXPECT_TRUE(bare.getMsgListWhere("1=1", 20, 0).empty());
  EXPECT_EQ(bare.getTotalOffsetWhere("1=1"), 0);
  // A clause that is not SQL fails without touching the rows.
  EXPECT_FALSE(dao.updateStateWhere(2, "tel='100"));
  // The unclosed quote makes the statement fail, so the row keeps state 5.
  EXPECT_EQ(byUuid("U1").state, 5);
}

}  // namespace
}  // namespace jq
