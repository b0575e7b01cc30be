/*
 * Runs chat scenarios against the test server over real connections: acknowledgements, delivery to
 * the addressee, receipts, messages held for a later login, resends, several logins at once, paged
 * history, the same-account list, and the UDP password and offline-message packets. SetUp fixes
 * the time zone and the server's chat clock so every time field has one known value. The fixture
 * helpers log members in, send a chat and check its acknowledgement byte by byte, check receipts,
 * and gather history pages until their row counts reach the total. Each receive() takes the next
 * frame on its connection, so tests read every pushed packet in the order it comes.
 */
#include <string>
#include <vector>

#include "ChatRequests.h"
#include "ServerTest.h"
#include "foundation/DateFormat.h"
#include "foundation/Json.h"
#include "link/byteStream.h"

namespace jqtest {
namespace {

constexpr const char* kUuid = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
constexpr const char* kSecondUuid = "0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9";
// 2023-11-15 06:13:20 in Shanghai.
constexpr double kChatClock = 1700000000.0;

// Reads the next 16 bytes as a UUID and prints it upper-case, the case of the constants it is
// compared with.
std::string uuidAt(jq::byteStream& in) {
  plat::UuidBytes bytes{};
  in.readData(bytes.data(), 16);
  return plat::uuidFormatUpper(bytes);
}

// The organisation id and JSON of a history page, after checking its head.
struct HistoryPage {
  int32_t sender = 0;
  int subType = -1;
  int32_t orgid = 0;
  nlohmann::ordered_json json;
  int32_t left = -1;

  // A packet not of type 87 yields the defaults. A missing or non-object JSON becomes an empty
  // object, so value() lookups fall back to their defaults.
  static HistoryPage read(const plat::Bytes& packet) {
    jq::byteStream in(packet);
    HistoryPage page;
    if (in.readUInt8() != 87) return page;
    page.sender = in.readInt32();
    page.subType = in.readUInt8();
    page.orgid = in.readInt32();
    page.json =
        plat::parseObject(in.readInt16LengthString().value_or("")).value_or(nlohmann::ordered_json::object());
    page.left = in.rest();
    return page;
  }
};

class TestServerChatTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // The fixed zone and clock give sendtime and the day numbers in answers fixed values.
    plat::setDeviceTimeZone("Asia/Shanghai");
    server->setChatClock(kChatClock);
  }
  void TearDown() override { plat::setDeviceTimeZone(""); }

  std::unique_ptr<RawTcpClient> login(const std::string& account, const std::string& device) {
    LoginReply reply;
    // The password is taken as the account name plus "123", as with demo and demo123.
    auto connection = loginByName(account, account + "123", &reply, device);
    // EXPECT, not ASSERT, because the helper returns a value; callers ASSERT on the pointer.
    EXPECT_NE(connection, nullptr);
    EXPECT_EQ(reply.result, 0);
    return connection;
  }

  static ChatText hello() {
    return {kUuid, "你好，李娜", 1, {"a.jpg", "1024"}, R"({"uuid":"device-A"})", true};
  }

  // Sends and expects the acknowledgement with this state.
  void sendAndExpectAck(RawTcpClient& author, int32_t from, int32_t to, const ChatText& message, int state) {
    ASSERT_TRUE(author.send(ChatRequests::chat(from, to, message)));
    const auto ack = author.receive();
    ASSERT_TRUE(ack);
    // Byte by byte: type 87, addressee, subtype 17, organisation, author, a zero byte, the state,
    // the day number of the chat clock and the UUID, with nothing after. The tests pass state 1
    // when the addressee is logged in and 0 when not.
    jq::byteStream in(*ack);
    EXPECT_EQ(in.readUInt8(), 87);
    EXPECT_EQ(in.readInt32(), to);
    EXPECT_EQ(in.readUInt8(), 17);
    EXPECT_EQ(in.readInt32(), kDemoOrgid);
    EXPECT_EQ(in.readInt32(), from);
    EXPECT_EQ(in.readInt8(), 0);
    EXPECT_EQ(in.readInt8(), state);
    EXPECT_EQ(in.readDouble(), plat::dayNumber(kChatClock));
    EXPECT_EQ(uuidAt(in), message.uuid);
    EXPECT_EQ(in.rest(), 0);
  }

  void expectReceipt(RawTcpClient& author, int32_t from, int32_t writer, const std::string& uuid) {
    const auto receipt = author.receive();
    ASSERT_TRUE(receipt);
    // Type 87, the writer, subtype 18, organisation, author, the writer again, a zero byte and the
    // UUID, with nothing after.
    jq::byteStream in(*receipt);
    EXPECT_EQ(in.readUInt8(), 87);
    EXPECT_EQ(in.readInt32(), writer);
    EXPECT_EQ(in.readUInt8(), 18);
    EXPECT_EQ(in.readInt32(), kDemoOrgid);
    EXPECT_EQ(in.readInt32(), from);
    EXPECT_EQ(in.readInt32(), writer);
    EXPECT_EQ(in.readInt8(), 0);
    EXPECT_EQ(uuidAt(in), uuid);
    EXPECT_EQ(in.rest(), 0);
  }

  std::vector<HistoryPage> history(RawTcpClient& asker, int32_t from, int8_t subType,
                                   const std::string& condition) {
    std::vector<HistoryPage> pages;
    if (!asker.send(ChatRequests::history(from, subType, condition))) return pages;
    // Pages come until their row counts add up to "allcount".
    int32_t rows = 0;
    // The do-while reads at least one page, which even an empty result sends. For example,
    // allcount 3 with two rows per page gives counts 2 and then 1, so the loop stops at 3 after
    // two pages. A page without allcount ends the loop, and a missing packet ends it early.
    do {
      const auto packet = asker.receive();
      if (!packet) break;
      pages.push_back(HistoryPage::read(*packet));
      rows += pages.back().json.value("count", 0);
    } while (rows < pages.back().json.value("allcount", 0));
    return pages;
  }
};

TEST_F(TestServerChatTest, MessageIsAcknowledgedToItsAuthorAndPassedToTheAddressee) {
  auto demo = login("demo", "device-A");
  auto lina = login("lina", "device-B");
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(lina, nullptr);

  // State 1: lina is logged in, so the message goes straight to her.
  sendAndExpectAck(*demo, kDemoJqid, kLinaJqid, hello(), 1);

  const auto chat = lina->receive();
  ASSERT_TRUE(chat);
  jq::byteStream in(*chat);
  EXPECT_EQ(in.readUInt8(), 87);
  EXPECT_EQ(in.readInt32(), kDemoJqid);
  EXPECT_EQ(in.readUInt8(), 20);
  EXPECT_EQ(in.readInt32(), kDemoOrgid);
  EXPECT_EQ(in.readInt32(), kLinaJqid);
  EXPECT_EQ(uuidAt(in), kUuid);
  EXPECT_EQ(in.readInt32LengthString(), "你好，李娜");
  EXPECT_EQ(in.readInt8(), 1);
  EXPECT_EQ(in.readDouble(), plat::dayNumber(kChatClock));
  // The size of the extras block: a four-byte length before each text, 4 + 5 for "a.jpg" and 4 + 4
  // for "1024".
  EXPECT_EQ(in.readInt32(), 4 + 5 + 4 + 4);
  EXPECT_EQ(in.readInt32LengthString(), "a.jpg");
  EXPECT_EQ(in.readInt32LengthString(), "1024");
  EXPECT_EQ(in.readInt8LengthString(), R"({"uuid":"device-A"})");
  EXPECT_EQ(in.rest(), 0);

  // The first message the server relays gets msgid 1; it went out live and has no receipt yet.
  const auto relayed = server->relayed();
  ASSERT_EQ(relayed.size(), 1u);
  EXPECT_EQ(relayed[0].msgid, 1);
  EXPECT_EQ(relayed[0].from, kDemoJqid);
  EXPECT_EQ(relayed[0].to, kLinaJqid);
  EXPECT_EQ(relayed[0].uuidText(), kUuid);
  EXPECT_EQ(relayed[0].extras, (std::vector<std::string>{"a.jpg", "1024"}));
  EXPECT_TRUE(relayed[0].live);
  EXPECT_FALSE(relayed[0].receipted);
}

TEST_F(TestServerChatTest, ReceiptGoesBackToTheAuthor) {
  auto demo = login("demo", "device-A");
  auto lina = login("lina", "device-B");
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(lina, nullptr);
  sendAndExpectAck(*demo, kDemoJqid, kLinaJqid, hello(), 1);
  ASSERT_TRUE(lina->receive());

  ASSERT_TRUE(lina->send(ChatRequests::receipt(kLinaJqid, kDemoJqid, kUuid)));
  expectReceipt(*demo, kDemoJqid, kLinaJqid, kUuid);
  // The receipted flag is checked only after the server has seen the receipt.
  EXPECT_TRUE(server->waitForReceipt(*plat::uuidParse(kUuid), kWait));
  EXPECT_TRUE(server->relayed().at(0).receipted);
}

TEST_F(TestServerChatTest, MessageAndReceiptWaitForTheNextLoginOfTheirAddressee) {
  auto demo = login("demo", "device-A");
  ASSERT_NE(demo, nullptr);
  // State 0: lina has not logged in, so the server holds the message.
  sendAndExpectAck(*demo, kDemoJqid, kLinaJqid, hello(), 0);
  EXPECT_FALSE(server->relayed().at(0).live);
  // Closing demo's connection and waiting until the server sees the logout makes the receipt wait
  // for demo's next login.
  demo.reset();
  ASSERT_TRUE(server->waitForLogin(kDemoJqid, false, kWait));

  // The message follows the login answer on the same connection.
  auto lina = login("lina", "device-B");
  ASSERT_NE(lina, nullptr);
  const auto chat = lina->receive();
  ASSERT_TRUE(chat);
  jq::byteStream in(*chat);
  EXPECT_EQ(in.readUInt8(), 87);
  EXPECT_EQ(in.readInt32(), kDemoJqid);
  EXPECT_EQ(in.readUInt8(), 20);
  // Offset 14 skips type, sender, subtype, organisation and addressee (1 + 4 + 1 + 4 + 4) to reach
  // the UUID.
  in.setCur(14);
  EXPECT_EQ(uuidAt(in), kUuid);

  ASSERT_TRUE(lina->send(ChatRequests::receipt(kLinaJqid, kDemoJqid, kUuid)));
  ASSERT_TRUE(server->waitForReceipt(*plat::uuidParse(kUuid), kWait));
  // The held receipt comes after demo's new login answer on the new connection.
  demo = login("demo", "device-A");
  ASSERT_NE(demo, nullptr);
  expectReceipt(*demo, kDemoJqid, kLinaJqid, kUuid);
}

TEST_F(TestServerChatTest, ResendIsAcknowledgedAgainButPassedOnOnce) {
  auto demo = login("demo", "device-A");
  auto lina = login("lina", "device-B");
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(lina, nullptr);
  sendAndExpectAck(*demo, kDemoJqid, kLinaJqid, hello(), 1);
  // The same UUID is sent twice. Each send is acknowledged, but lina gets one copy and nothing
  // more is waiting. relayed keeps a single entry, while the server's count for type 87, subtype
  // 20 is 2.
  sendAndExpectAck(*demo, kDemoJqid, kLinaJqid, hello(), 1);

  ASSERT_TRUE(lina->receive());
  EXPECT_FALSE(lina->readable());
  EXPECT_EQ(server->relayed().size(), 1u);
  EXPECT_EQ(server->count({.type = 87, .subType = 20}), 2u);
}

TEST_F(TestServerChatTest, MessageWithoutItsUuidBytesIsPassedOnWithTheZeroUuid) {
  auto demo = login("demo", "device-A");
  auto lina = login("lina", "device-B");
  ASSERT_NE(demo, nullptr);
  ASSERT_NE(lina, nullptr);
  ChatText message = hello();
  message.uuid = "not a uuid";
  message.withUuid = false;
  // Without UUID bytes the server stores the all-zero UUID. waitForRelayed makes the check run
  // only after the server has taken the message.
  ASSERT_TRUE(demo->send(ChatRequests::chat(kDemoJqid, kLinaJqid, message)));
  ASSERT_TRUE(server->waitForRelayed(1, kWait));
  EXPECT_EQ(server->relayed().at(0).uuid, plat::UuidBytes{});

  const auto chat = lina->receive();
  ASSERT_TRUE(chat);
  jq::byteStream in(*chat);
  in.setCur(14);
  // The text follows the zero UUID directly.
  EXPECT_EQ(uuidAt(in), "00000000-0000-0000-0000-000000000000");
  EXPECT_EQ(in.readInt32LengthString(), "你好，李娜");
}

TEST_F(TestServerChatTest, SeveralMembersStayLoggedInAtOnceAndTheLatestLoginReceives) {
  auto demo = login("demo", "device-A");
  auto lina = login("lina", "device-B");
  auto zhangwei = login("zhangwei", "device-C");
  // lina's second login, from device-D, is the one that receives; her first connection stays open
  // but gets nothing.
  auto linaAgain = login("lina", "device-D");
  ASSERT_NE(linaAgain, nullptr);
  for (const int32_t jqid : {kDemoJqid, kLinaJqid, 880003}) EXPECT_TRUE(server->isLoggedIn(jqid));
  EXPECT_FALSE(server->isLoggedIn(880004));

  sendAndExpectAck(*zhangwei, 880003, kLinaJqid, hello(), 1);
  const auto chat = linaAgain->receive();
  ASSERT_TRUE(chat);
  // Offset 5 is the subtype byte, after the type byte and the four-byte sender; subtype 20 is the
  // chat.
  EXPECT_EQ(chat->at(5), 20);
  EXPECT_FALSE(lina->readable());
}

// One history query and the pages it should produce; rowsPerPage is set on the server before the
// query is sent.
struct HistoryCase {
  const char* name;
  const char* asker;
  int32_t askerJqid;
  std::string condition;
  size_t rowsPerPage;
  // Per page: the "text" of each row, newest first.
  std::vector<std::vector<std::string>> pages;
};

TEST_F(TestServerChatTest, HistoryListsTheAskersMessagesInPages) {
  auto demo = login("demo", "device-A");
  auto lina = login("lina", "device-B");
  auto zhangwei = login("zhangwei", "device-C");
  ASSERT_NE(zhangwei, nullptr);
  const auto text = [](const char* words, const char* uuid) {
    return ChatText{uuid, words, 1, {}, "", true};
  };
  // Each addressee takes what it got live before it writes itself.
  sendAndExpectAck(*demo, kDemoJqid, kLinaJqid, text("one", kUuid), 1);
  ASSERT_TRUE(lina->receive());
  sendAndExpectAck(*lina, kLinaJqid, kDemoJqid, text("two", kSecondUuid), 1);
  ASSERT_TRUE(demo->receive());
  sendAndExpectAck(*zhangwei, 880003, kDemoJqid, text("three", "11111111-2222-4333-8444-555555555555"), 1);
  ASSERT_TRUE(demo->receive());

  // Three messages under one clock: one (demo to lina), two (lina to demo) and three (zhangwei to
  // demo), so newest first lists them three, two, one. start 1 skips the newest row, and count 1
  // keeps one. The startdate one second past the clock time of all three rows matches none.
  // chenjing wrote and received nothing, and still gets one empty page.
  const std::vector<HistoryCase> cases = {
      {"every conversation",
       "demo",
       kDemoJqid,
       R"({"start":0,"count":20,"startdate":"","tojqid":0})",
       10,
       {{"three", "two", "one"}}},
      {"one peer",
       "demo",
       kDemoJqid,
       R"({"start":0,"count":20,"startdate":"","tojqid":880002})",
       10,
       {{"two", "one"}}},
      {"the addressee's side",
       "lina",
       kLinaJqid,
       R"({"start":0,"count":20,"startdate":"","tojqid":0})",
       10,
       {{"two", "one"}}},
      {"start and count",
       "demo",
       kDemoJqid,
       R"({"start":1,"count":1,"startdate":"","tojqid":0})",
       10,
       {{"two"}}},
      {"pages of two rows",
       "demo",
       kDemoJqid,
       R"({"start":0,"count":20,"startdate":"","tojqid":0})",
       2,
       {{"three", "two"}, {"one"}}},
      {"after the last message",
       "demo",
       kDemoJqid,
       R"({"start":0,"count":20,"startdate":"2023-11-15 06:13:21","tojqid":0})",
       10,
       {{}}},
      {"nobody's messages",
       "chenjing",
       880004,
       R"({"start":0,"count":20,"startdate":"","tojqid":0})",
       10,
       {{}}},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The row limit applies to this case's answers, and each case logs its asker in again as
    // device-H.
    server->setHistoryPageRows(c.rowsPerPage);
    auto asker = login(c.asker, "device-H");
    ASSERT_NE(asker, nullptr);
    const auto pages = history(*asker, c.askerJqid, 29, c.condition);
    ASSERT_EQ(pages.size(), c.pages.size());
    size_t all = 0;
    // allcount must equal the case's rows across all of its pages.
    for (const auto& rows : c.pages) all += rows.size();
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(pages[i].sender, c.askerJqid);
      EXPECT_EQ(pages[i].subType, 29);
      EXPECT_EQ(pages[i].orgid, kDemoOrgid);
      // left 0 means the JSON was the last field of each page.
      EXPECT_EQ(pages[i].left, 0);
      EXPECT_EQ(pages[i].json.value("result", -1), 0);
      EXPECT_EQ(pages[i].json.value("allcount", -1), static_cast<int>(all));
      EXPECT_EQ(pages[i].json.value("count", -1), static_cast<int>(c.pages[i].size()));
      std::vector<std::string> texts;
      for (const auto& row : pages[i].json.at("msg")) texts.push_back(row.value("msgtxt", ""));
      EXPECT_EQ(texts, c.pages[i]);
    }
  }
}

TEST_F(TestServerChatTest, HistoryRowCarriesTheMessage) {
  auto demo = login("demo", "device-A");
  auto lina = login("lina", "device-B");
  ASSERT_NE(lina, nullptr);
  sendAndExpectAck(*demo, kDemoJqid, kLinaJqid, hello(), 1);
  ASSERT_TRUE(lina->receive());
  ASSERT_TRUE(lina->send(ChatRequests::receipt(kLinaJqid, kDemoJqid, kUuid)));
  expectReceipt(*demo, kDemoJqid, kLinaJqid, kUuid);

  const auto pages =
      history(*lina, kLinaJqid, 29, R"({"start":0,"count":20,"startdate":"","tojqid":880001})");
  ASSERT_EQ(pages.size(), 1u);
  // ordered_json keeps the server's key order, so this comparison also checks the order of the
  // fields. sendtime is the chat clock in the Shanghai zone, and uuid carries the message's
  // trailing text as a string.
  EXPECT_EQ(plat::writeCompact(pages[0].json.at("msg")),
            R"([{"guid":"6F9619FF-8B86-D011-B42D-00C04FC964FF","msgid":1,"msgtxt":"你好，李娜",)"
            R"("sendtime":"2023-11-15 06:13:20","msgtype":1,"ex":[{"ex":"a.jpg"},{"ex":"1024"}],)"
            R"("fromjqid":880001,"tojqid":880002,"uuid":"{\"uuid\":\"device-A\"}","status":2}])");
}

TEST_F(TestServerChatTest, RoomHistoryAndABadConditionGetOneEmptyPage) {
  auto demo = login("demo", "device-A");
  ASSERT_NE(demo, nullptr);
  // Room history with roomid 0 gets one empty page with result 0, while a condition that is not
  // JSON gets result 1.
  const auto room = history(*demo, kDemoJqid, 30, R"({"roomid":0,"start":0,"count":20,"startdate":""})");
  ASSERT_EQ(room.size(), 1u);
  EXPECT_EQ(room[0].subType, 30);
  EXPECT_EQ(plat::writeCompact(room[0].json), R"({"result":0,"allcount":0,"count":0,"msg":[]})");

  const auto bad = history(*demo, kDemoJqid, 29, "start=0");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(plat::writeCompact(bad[0].json), R"({"result":1,"allcount":0,"count":0,"msg":[]})");
}

TEST_F(TestServerChatTest, SameAccountListNamesTheDeviceOfTheCurrentLogin) {
  auto demo = login("demo", "device-A");
  ASSERT_NE(demo, nullptr);
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {kDemoJqid, R"({"uuidlist":[{"uuid":"device-A","name":"测试手机","platform":70}]})"},
      {kLinaJqid, R"({"uuidlist":[]})"},
  };
  for (const auto& [jqid, json] : cases) {
    SCOPED_TRACE(jqid);
    // The answer names the member asked about twice, in the sender field and after the
    // organisation. demo's list holds the device and name from its login, and lina's list is empty
    // because she has not logged in here.
    ASSERT_TRUE(demo->send(ChatRequests::sameAccountOnline(kDemoJqid, jqid)));
    const auto answer = demo->receive();
    ASSERT_TRUE(answer);
    jq::byteStream in(*answer);
    EXPECT_EQ(in.readUInt8(), 87);
    EXPECT_EQ(in.readInt32(), jqid);
    EXPECT_EQ(in.readUInt8(), 26);
    EXPECT_EQ(in.readInt32(), kDemoOrgid);
    EXPECT_EQ(in.readInt32(), jqid);
    EXPECT_EQ(in.readInt16LengthString(), json);
    EXPECT_EQ(in.rest(), 0);
  }
}

TEST_F(TestServerChatTest, PasswordChangeGetsItsResultAndOfflineMessagesArePushed) {
  auto udp = RawUdpClient::open();
  ASSERT_NE(udp, nullptr);
  ASSERT_TRUE(udp->send(server->loginPort(), heartbeat(kDemoJqid)));
  // The heartbeat answer is the single byte 3, the same packet the frame test encrypts.
  ASSERT_EQ(udp->receive(), plat::Bytes{3});

  ASSERT_TRUE(udp->send(server->loginPort(), ChatRequests::setPassword(kDemoJqid, "secret")));
  // The last byte of the answer is the result: 0 at first, then the value given to
  // setPasswordResult.
  EXPECT_EQ(udp->receive(), (plat::Bytes{31, 0x81, 0x6d, 0x0d, 0x00, 0}));
  server->setPasswordResult(3);
  ASSERT_TRUE(udp->send(server->loginPort(), ChatRequests::setPassword(kDemoJqid, "secret")));
  EXPECT_EQ(udp->receive(), (plat::Bytes{31, 0x81, 0x6d, 0x0d, 0x00, 3}));

  // The push reaches this socket, the one demo's heartbeat came from. It holds type 34, sender,
  // addressee, the day number, the number 7 and the text, in that order. lina has sent nothing
  // over UDP here, and the push for her returns false.
  ASSERT_TRUE(server->pushOfflineMessage(kDemoJqid, {kLinaJqid, 45245.5, 7, "留言"}));
  const auto push = udp->receive();
  ASSERT_TRUE(push);
  jq::byteStream in(*push);
  EXPECT_EQ(in.readUInt8(), 34);
  EXPECT_EQ(in.readInt32(), kLinaJqid);
  EXPECT_EQ(in.readInt32(), kDemoJqid);
  EXPECT_EQ(in.readDouble(), 45245.5);
  EXPECT_EQ(in.readInt32(), 7);
  EXPECT_EQ(in.readInt32LengthString(), "留言");
  EXPECT_EQ(in.rest(), 0);
  EXPECT_FALSE(server->pushOfflineMessage(kLinaJqid, {kDemoJqid, 0, 1, "x"}));
}

}  // namespace
}  // namespace jqtest
