/*
 * Checks the test server's directory replies end to end: a logged-in raw client sends a
 * DirectoryRequests packet and the test decodes the reply byte by byte against the demo
 * organisation fixture. Each reply starts with a six-byte head that body() checks and skips, and
 * the field readers below then take the body in wire order. Most tests log in first, fix the clock
 * and time zone through SetUp, and some shrink the page size so that paged answers split at known
 * points. Several tests change the fixture (adding departments, members, customers, sign-ins or
 * head images) and then read the change back through a later request or a push to a second client.
 */
#include <functional>
#include <string>
#include <vector>

#include "DirectoryRequests.h"
#include "ServerTest.h"
#include "foundation/DateFormat.h"
#include "foundation/Json.h"
#include "link/byteStream.h"
#include "testing/server/DemoOrganisation.h"

namespace jqtest {
namespace {

using Json = nlohmann::ordered_json;

// 2024-03-10 00:00:00 in Shanghai, after every date of the fixture.
constexpr double kClock = 1710000000.0;
constexpr int32_t kZhangweiJqid = 880003;

// A failed read yields "?" rather than an empty string, so a short or cut reply fails the
// comparison instead of matching an expected empty text.
std::string text8(jq::byteStream& in) { return in.readInt8LengthString().value_or("?"); }
std::string text32(jq::byteStream& in) { return in.readInt32LengthString().value_or("?"); }
// Falls back to an empty object when the read or the parse fails, so a later value() returns its
// default and at() throws, which fails the test instead of passing on missing data.
Json json16(jq::byteStream& in) {
  return plat::parseObject(in.readInt16LengthString().value_or("")).value_or(Json::object());
}

// Reads the reply's head and hands back the stream at its body.
std::shared_ptr<jq::byteStream> body(const plat::Bytes& packet, int32_t sender, int subType) {
  // The head is one byte that must be 87, the four-byte sender number and a one-byte sub type: six
  // bytes in all, the offset later tests add when they jump into a body with setCur.
  auto in = jq::byteStream::bsWithByte(packet);
  EXPECT_EQ(in->readUInt8(), 87);
  EXPECT_EQ(in->readInt32(), sender);
  EXPECT_EQ(in->readUInt8(), subType);
  return in;
}

// One department row as the server writes it: three one-byte-length texts, then a four-byte user
// count.
struct Department {
  std::string parentno, no, name;
  int32_t users = 0;
};

Department readDepartment(jq::byteStream& in) {
  Department d;
  d.parentno = text8(in);
  d.no = text8(in);
  d.name = text8(in);
  d.users = in.readInt32();
  return d;
}

// One member row: the number, six one-byte-length texts and a one-byte user type; usertype starts
// at -1 so that a row that was never read cannot look valid.
struct Member {
  int32_t jqid = 0;
  std::string deptno, userid, name, phone, tel, job;
  int usertype = -1;
};

Member readMember(jq::byteStream& in) {
  Member m;
  m.jqid = in.readInt32();
  m.deptno = text8(in);
  m.userid = text8(in);
  m.name = text8(in);
  m.phone = text8(in);
  m.tel = text8(in);
  m.job = text8(in);
  m.usertype = in.readInt8();
  return m;
}

class TestServerDirectoryTest : public ServerTest {
 protected:
  // The fixed clock and zone make server-stamped times predictable, so sign-in and head image
  // dates can be compared as exact strings.
  void SetUp() override {
    ServerTest::SetUp();
    plat::setDeviceTimeZone("Asia/Shanghai");
    server->setChatClock(kClock);
  }
  void TearDown() override { plat::setDeviceTimeZone(""); }

  // Each fixture account's password is its name followed by "123", and each account gets its own
  // device name; result 0 is required for the connection to be of use.
  std::unique_ptr<RawTcpClient> login(const std::string& account) {
    LoginReply reply;
    auto connection = loginByName(account, account + "123", &reply, "device-" + account);
    EXPECT_NE(connection, nullptr);
    EXPECT_EQ(reply.result, 0);
    return connection;
  }

  // Sends and hands back the one answer->
  static plat::Bytes ask(RawTcpClient& client, const plat::Bytes& request) {
    EXPECT_TRUE(client.send(request));
    // A failed receive becomes an empty packet, which callers reject before decoding.
    return client.receive().value_or(plat::Bytes{});
  }

  // The pages of a paged answer: `n` of them.
  static std::vector<plat::Bytes> pages(RawTcpClient& client, size_t n) {
    std::vector<plat::Bytes> received;
    // Reads exactly `n` packets in arrival order; a missing page becomes an empty entry, which
    // body() then fails on.
    for (size_t i = 0; i < n; ++i) received.push_back(client.receive().value_or(plat::Bytes{}));
    return received;
  }
};

// One request and its expected reply: the head's sender and sub type, plus a callback that reads
// the body after body() has consumed the head.
struct AnswerCase {
  const char* name;
  plat::Bytes request;
  int32_t sender;
  int subType;
  std::function<void(jq::byteStream*)> fields;
};

TEST_F(TestServerDirectoryTest, RequestsOfADemoMemberGetTheirAnswers) {
  auto demo = login("demo");
  ASSERT_NE(demo, nullptr);
  const std::vector<AnswerCase> cases = {
      {"departments", DirectoryRequests::departments(kDemoJqid), kDemoJqid, 6,
       [](jq::byteStream* in) {
         // Departments reply: result byte, organisation, a counter that reads 1 in the untouched
         // fixture, the total of 5 departments, then 5 rows in this page.
         EXPECT_EQ(in->readInt8(), 0);
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         EXPECT_EQ(in->readInt32(), 1);
         EXPECT_EQ(in->readInt32(), 5);
         ASSERT_EQ(in->readInt8(), 5);
         std::vector<std::string> tree;
         for (int i = 0; i < 5; ++i) {
           const Department d = readDepartment(*in);
           // Root departments have an empty parent number, so they print as "/100"; each row is
           // followed by a four-byte-length text that the server writes after the user count.
           tree.push_back(d.parentno + "/" + d.no + " " + d.name + " " + std::to_string(d.users) + " " + text32(*in));
         }
         EXPECT_EQ(tree, (std::vector<std::string>{"/100 总经办 1 1", "/200 研发中心 0 2", "200/210 客户端组 1 1",
                                                   "200/220 服务端组 1 2", "/300 市场部 1 3"}));
       }},
      {"members of a department", DirectoryRequests::members(kDemoJqid, "210"), kDemoJqid, 7,
       [](jq::byteStream* in) {
         // The same layout as the departments reply, with 1 member both in total and in this page
         // for department 210.
         EXPECT_EQ(in->readInt8(), 0);
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         EXPECT_EQ(in->readInt32(), 1);
         EXPECT_EQ(in->readInt32(), 1);
         ASSERT_EQ(in->readInt8(), 1);
         const Member m = readMember(*in);
         EXPECT_EQ(m.jqid, kLinaJqid);
         EXPECT_EQ(m.deptno + " " + m.userid + " " + m.name + " " + m.phone + " " + m.tel + " " + m.job,
                   "210 1002 李娜 13800000002 021-50000002 客户端工程师");
         EXPECT_EQ(m.usertype, 1);
         // The member's trailing text is a JSON object; only its email is checked.
         EXPECT_EQ(plat::parseObject(text32(*in)).value_or(Json()).value("email", ""), "lina@qinghe.example");
       }},
      {"own organisations", DirectoryRequests::companies(kDemoJqid), kDemoJqid, 8,
       [](jq::byteStream* in) {
         EXPECT_EQ(in->readInt8(), 0);
         // One organisation follows the result byte, and its trailing text is empty.
         ASSERT_EQ(in->readInt8(), 1);
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         EXPECT_EQ(in->readInt32(), 1);
         EXPECT_EQ(text8(*in), "青禾科技");
         EXPECT_EQ(text32(*in), "");
       }},
      {"organisations of a phone", DirectoryRequests::companiesOfPhone(0, "13800000003"), 0, 8,
       [](jq::byteStream* in) {
         // Built with sender 0, and the head echoes that 0 back; the phone's owner belongs to the
         // demo organisation.
         EXPECT_EQ(in->readInt8(), 0);
         ASSERT_EQ(in->readInt8(), 1);
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         EXPECT_EQ(in->readInt32(), 1);
         EXPECT_EQ(text8(*in), "青禾科技");
         EXPECT_EQ(text32(*in), "");
       }},
      {"organisations of an unknown phone", DirectoryRequests::companiesOfPhone(0, "13999999999"), 0, 8,
       [](jq::byteStream* in) {
         EXPECT_EQ(in->readInt8(), 0);
         // An unknown phone gives a count of 0 and no rows; the rest() check after the callback
         // proves nothing follows.
         EXPECT_EQ(in->readInt8(), 0);
       }},
      {"a head image not stored yet", DirectoryRequests::getHeadImage(kDemoJqid, kDemoJqid), kDemoJqid, 23,
       [](jq::byteStream* in) {
         // With no image stored, the field after the 7 reads 2 and the last four-byte value is a
         // data length of 0.
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         EXPECT_EQ(in->readInt32(), kDemoJqid);
         EXPECT_EQ(in->readInt8(), 0);
         EXPECT_EQ(in->readInt32(), 7);
         EXPECT_EQ(in->readInt32(), 2);
         EXPECT_EQ(in->readInt32(), 0);
       }},
      {"head images changed since a date", DirectoryRequests::headImageChanges(kDemoJqid, 1, R"({"lastdate":"2024-01-06 00:00:00"})"),
       kDemoJqid, 24,
       [](jq::byteStream* in) {
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         // Only one member changed after the date given in the request, and the new lastdate comes
         // back as a compact JSON text.
         EXPECT_EQ(in->readInt8(), 1);
         ASSERT_EQ(in->readInt32(), 1);
         EXPECT_EQ(in->readInt32(), kLinaJqid);
         EXPECT_EQ(plat::writeCompact(json16(*in)), R"({"lastdate":"2024-01-08 15:30:00"})");
       }},
      {"every head image, numbers only", DirectoryRequests::headImageChanges(kDemoJqid, 0, ""), kDemoJqid, 24,
       [](jq::byteStream* in) {
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         // With flag 0 and no JSON, only numbers are listed, one for each member that has a head
         // image in the fixture.
         EXPECT_EQ(in->readInt8(), 0);
         ASSERT_EQ(in->readInt32(), 2);
         EXPECT_EQ(in->readInt32(), kDemoJqid);
         EXPECT_EQ(in->readInt32(), kLinaJqid);
       }},
      {"people search by name", DirectoryRequests::json(kDemoJqid, 27, R"({"search":"张"})"), kDemoJqid, 27,
       [](jq::byteStream* in) {
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         const Json json = json16(*in);
         // One name matches the search and lies in department 220.
         EXPECT_EQ(json.value("allcount", -1), 1);
         EXPECT_EQ(json.at("userlist").at(0).value("jqid", 0), kZhangweiJqid);
         EXPECT_EQ(json.at("userlist").at(0).value("deptno", ""), "220");
       }},
      {"people search by phone", DirectoryRequests::json(kDemoJqid, 27, R"({"search":"1380000000"})"), kDemoJqid, 27,
       [](jq::byteStream* in) {
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         // The search text is a prefix of four fixture phone numbers, so it matches all four.
         EXPECT_EQ(json16(*in).value("allcount", -1), 4);
       }},
      {"customer search", DirectoryRequests::json(kDemoJqid, 35, R"({"search":"远航"})"), kDemoJqid, 35,
       [](jq::byteStream* in) {
         EXPECT_EQ(in->readInt8(), 0);
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         const Json json = json16(*in);
         EXPECT_EQ(json.value("allcount", -1), 1);
         EXPECT_EQ(json.value("count", -1), 1);
         EXPECT_EQ(json.at("data").at(0).value("userid", ""), "cu01");
         EXPECT_EQ(json.at("data").at(0).value("edittype", -1), 0);
       }},
      {"sign-in", DirectoryRequests::json(kDemoJqid, 36, R"({"guid":"","type":1,"longitude":121.5,"latitude":31.2,"hight":0,"remark":"","address":"张江"})"),
       kDemoJqid, 36,
       [](jq::byteStream* in) {
         EXPECT_EQ(in->readInt8(), 0);
         EXPECT_EQ(in->readInt32(), kDemoOrgid);
         const Json json = json16(*in);
         // An empty guid in the request makes the server create one, 36 characters long; signdate
         // is kClock written in the zone SetUp set.
         EXPECT_EQ(json.value("guid", "").size(), 36u);
         EXPECT_EQ(json.value("type", -1), 1);
         EXPECT_EQ(json.value("signdate", ""), "2024-03-10 00:00:00");
         EXPECT_EQ(json.value("effective", -1), 0);
       }},
  };
  // All cases share one logged-in connection and run in list order, so a case that changes server
  // state, like the sign-in at the end, affects any case after it.
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const plat::Bytes answer = ask(*demo, c.request);
    ASSERT_FALSE(answer.empty());
    auto in = body(answer, c.sender, c.subType);
    c.fields(in.get());
    // Each callback has to read its body to the last byte; a field the server adds or drops makes
    // this fail for that case.
    EXPECT_EQ(in->rest(), 0);
  }
}

TEST_F(TestServerDirectoryTest, SyncSendsDepartmentPagesThenMemberPagesOfWhatChangedSinceTheDate) {
  auto demo = login("demo");
  ASSERT_NE(demo, nullptr);
  // Three rows per page makes both lists split, as worked out in the comment below.
  server->setDirectoryPageRows(3);
  ASSERT_TRUE(demo->send(DirectoryRequests::sync(kDemoJqid, 0)));
  // 5 departments in pages of 3, then 4 members in pages of 3.
  const std::vector<std::pair<int, int>> expected = {{14, 3}, {14, 2}, {15, 3}, {15, 1}};
  const auto received = pages(*demo, expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    auto in = body(received[i], kDemoJqid, expected[i].first);
    EXPECT_EQ(in->readInt8(), 0);
    EXPECT_EQ(in->readInt32(), kDemoOrgid);
    EXPECT_EQ(in->readInt32(), 1);
    EXPECT_EQ(in->readDouble(), kFixtureEditDate);
    EXPECT_EQ(text32(*in), "");
    // Every page repeats the list's full total, 5 departments or 4 members, while the last byte
    // counts only the rows in that page.
    EXPECT_EQ(in->readInt32(), expected[i].first == 14 ? 5 : 4);
    EXPECT_EQ(in->readInt8(), expected[i].second);
  }
  auto first = body(received[0], kDemoJqid, 14);
  // Skips to the first row of the first page: 6 head bytes, result byte, organisation, counter,
  // the eight-byte date, the four-byte slot of the empty text, the total and the page's row count,
  // 32 bytes in all.
  first->setCur(6 + 1 + 4 + 4 + 8 + 4 + 4 + 1);
  const Department d = readDepartment(*first);
  EXPECT_EQ(d.no, "100");
  // In sync pages a byte sits between the department row and its JSON text; the plain departments
  // reply has no such byte.
  EXPECT_EQ(first->readInt8(), 0);
  EXPECT_EQ(text32(*first), R"({"order":1,"deptcount":0})");

  // Nothing changed since: one empty page of each.
  ASSERT_TRUE(demo->send(DirectoryRequests::sync(kDemoJqid, kFixtureEditDate)));
  for (const int subType : {14, 15}) {
    auto in = body(demo->receive().value_or(plat::Bytes{}), kDemoJqid, subType);
    // Skips the result byte, the organisation and the counter to reach the echoed date.
    in->setCur(in->cur() + 1 + 4 + 4);
    EXPECT_EQ(in->readDouble(), kFixtureEditDate);
    // Read only to move past the text; its value is not checked.
    text32(*in);
    EXPECT_EQ(in->readInt32(), 0);
    EXPECT_EQ(in->readInt8(), 0);
    EXPECT_EQ(in->rest(), 0);
  }
}

TEST_F(TestServerDirectoryTest, DepartmentAddShowsInTheListAndTheNextSyncAndIsPushedToOthers) {
  auto demo = login("demo");
  auto lina = login("lina");
  ASSERT_NE(lina, nullptr);
  // An empty department number lets the server choose one; the last field is the order, as the
  // push below shows.
  auto result = body(ask(*demo, DirectoryRequests::updateDepartment(kDemoJqid, 0, {"200", "", "测试组", "3"})),
                               kDemoJqid, 4);
  EXPECT_EQ(result->readInt8(), 0);
  EXPECT_EQ(result->readInt32(), kDemoOrgid);
  // The counter that read 1 in the untouched fixture reads 2 after this change.
  EXPECT_EQ(result->readInt32(), 2);

  // The other logged-in member gets the change as a sub type 21 push from the editor's number,
  // carrying the chosen department number.
  auto push = body(lina->receive().value_or(plat::Bytes{}), kDemoJqid, 21);
  EXPECT_EQ(push->readInt32(), kDemoOrgid);
  const Json change = json16(*push);
  EXPECT_EQ(change.value("edittype", -1), 0);
  EXPECT_EQ(change.value("parentno", ""), "200");
  EXPECT_EQ(change.value("name", ""), "测试组");
  EXPECT_EQ(change.value("order", -1), 3);
  const std::string number = change.value("deptno", "");
  EXPECT_FALSE(number.empty());

  ASSERT_TRUE(demo->send(DirectoryRequests::sync(kDemoJqid, kFixtureEditDate)));
  auto page = body(demo->receive().value_or(plat::Bytes{}), kDemoJqid, 14);
  EXPECT_EQ(page->readInt8(), 0);
  page->readInt32();
  EXPECT_EQ(page->readInt32(), 2);
  // The page now carries a date later than the fixture's, since the add was stamped after it.
  EXPECT_GT(page->readDouble(), kFixtureEditDate);
  text32(*page);
  EXPECT_EQ(page->readInt32(), 1);
  ASSERT_EQ(page->readInt8(), 1);
  const Department added = readDepartment(*page);
  EXPECT_EQ(added.parentno + "/" + added.no + " " + added.name, "200/" + number + " 测试组");
  // Takes the member page that follows the department page, so the next ask() reads the answer to
  // its own request and not this leftover.
  ASSERT_TRUE(demo->receive());

  // Refused: a parent that does not exist.
  auto refused =
      body(ask(*demo, DirectoryRequests::updateDepartments(kDemoJqid, 0, {"999", "", "x", ""})), kDemoJqid, 11);
  EXPECT_EQ(refused->readInt8(), 1);
  // A refused change pushes nothing to other members.
  EXPECT_FALSE(lina->readable());
}

TEST_F(TestServerDirectoryTest, MemberEditShowsInTheDepartmentAndIsPushedToOthers) {
  auto demo = login("demo");
  auto zhangwei = login("zhangwei");
  ASSERT_NE(zhangwei, nullptr);
  // The telephone field is left empty here, yet the push below still carries the stored telephone,
  // so an empty field keeps its old value.
  const MemberFields edit{"300", "1002", "李娜", "13800000002", "", "", "市场经理", 1,
                          R"({"address":"","email":"lina@qinghe.example","order":2,"company":"青禾科技"})"};
  // This answer's head carries the edited member's number as its sender, not the editor's.
  auto result = body(ask(*demo, DirectoryRequests::updateMember(1, edit)), kLinaJqid, 5);
  EXPECT_EQ(result->readInt8(), 0);
  EXPECT_EQ(result->readInt32(), kDemoOrgid);
  // The counter goes from 1 to 2 with this edit, and to 3 with the batch add below.
  EXPECT_EQ(result->readInt32(), 2);

  auto push = body(zhangwei->receive().value_or(plat::Bytes{}), kLinaJqid, 16);
  // The leading byte matches the 1 passed to updateMember; the batch add below passes 0 and its
  // push leads with 0.
  EXPECT_EQ(push->readInt8(), 1);
  EXPECT_EQ(push->readInt32(), kDemoOrgid);
  std::vector<std::string> texts;
  for (int i = 0; i < 6; ++i) texts.push_back(text8(*push));
  EXPECT_EQ(texts, (std::vector<std::string>{"1002", "300", "李娜", "13800000002", "021-50000002", "市场经理"}));
  EXPECT_EQ(push->readInt8(), 1);
  EXPECT_EQ(plat::parseObject(text32(*push)).value_or(Json()).value("order", -1), 2);
  EXPECT_EQ(push->rest(), 0);

  auto moved = body(ask(*demo, DirectoryRequests::members(kDemoJqid, "300")), kDemoJqid, 7);
  // Skips the result byte, organisation and counter; department 300 held 1 member in the fixture
  // and now holds 2, the moved member first.
  moved->setCur(moved->cur() + 1 + 4 + 4);
  EXPECT_EQ(moved->readInt32(), 2);
  ASSERT_EQ(moved->readInt8(), 2);
  const Member first = readMember(*moved);
  EXPECT_EQ(first.jqid, kLinaJqid);
  EXPECT_EQ(first.job, "市场经理");

  // A batch adds a member with a new JQ number.
  auto batch = body(ask(*demo, DirectoryRequests::updateMembers(0, {"210", "", "刘洋", "13800000009", "",
                                                                            "780921", "测试工程师", 1, ""})),
                              kDemoJqid, 10);
  EXPECT_EQ(batch->readInt8(), 0);
  EXPECT_EQ(batch->readInt32(), kDemoOrgid);
  EXPECT_EQ(batch->readInt32(), 3);
  // The added member got the new number 880005, which this push carries as its sender.
  auto added = body(zhangwei->receive().value_or(plat::Bytes{}), 880005, 16);
  EXPECT_EQ(added->readInt8(), 0);
}

TEST_F(TestServerDirectoryTest, StoredHeadImageIsFetchedWithItsVersionAndListedAsChanged) {
  auto demo = login("demo");
  ASSERT_NE(demo, nullptr);
  const plat::Bytes image{0x89, 'P', 'N', 'G', 0, 1, 2};
  auto stored = body(ask(*demo, DirectoryRequests::setHeadImage(kDemoJqid, kDemoJqid, image)), kDemoJqid, 22);
  EXPECT_EQ(stored->readInt32(), kDemoOrgid);
  EXPECT_EQ(stored->readInt32(), kDemoJqid);
  EXPECT_EQ(stored->readInt8(), 0);
  EXPECT_EQ(stored->readInt32(), 7);
  EXPECT_EQ(stored->readInt8(), 0);
  EXPECT_EQ(stored->readInt32(), 3);

  auto fetched = body(ask(*demo, DirectoryRequests::getHeadImage(kDemoJqid, kDemoJqid)), kDemoJqid, 23);
  // Skips organisation, member number, the result byte and the four-byte 7 to reach the field that
  // read 2 before any image was stored; it now reads 3, as the store answer said, followed by the
  // image's length and bytes.
  fetched->setCur(fetched->cur() + 4 + 4 + 1 + 4);
  EXPECT_EQ(fetched->readInt32(), 3);
  EXPECT_EQ(fetched->readData(fetched->readInt32()), image);

  auto list = body(ask(*demo, DirectoryRequests::headImageChanges(kDemoJqid, 1, R"({"lastdate":"2024-01-08 15:30:00"})")),
                             kDemoJqid, 24);
  list->setCur(list->cur() + 4 + 1);
  ASSERT_EQ(list->readInt32(), 1);
  EXPECT_EQ(list->readInt32(), kDemoJqid);
  // The store stamped the image with kClock, so it is listed as changed after the given date with
  // that time as the new lastdate.
  EXPECT_EQ(plat::writeCompact(json16(*list)), R"({"lastdate":"2024-03-10 00:00:00"})");

  auto stranger = body(ask(*demo, DirectoryRequests::setHeadImage(kDemoJqid, 1, image)), kDemoJqid, 22);
  // Storing for member number 1 reaches the same answer layout, but the byte that read 0 for the
  // member's own image reads 1.
  stranger->setCur(stranger->cur() + 4 + 4 + 1 + 4);
  EXPECT_EQ(stranger->readInt8(), 1);
}

TEST_F(TestServerDirectoryTest, CustomerFetchSendsGroupPagesThenCustomerPagesAndShowsAnAddedCustomer) {
  auto demo = login("demo");
  ASSERT_NE(demo, nullptr);
  // Two rows per page: 2 groups fit one page of sub type 33, while 3 customers come as pages of 2
  // and 1 with sub type 34.
  server->setDirectoryPageRows(2);
  ASSERT_TRUE(demo->send(DirectoryRequests::customerFetch(kDemoJqid, 33, "", 0)));
  const std::vector<std::pair<int, int>> expected = {{33, 2}, {34, 2}, {34, 1}};
  const auto received = pages(*demo, expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    auto in = body(received[i], kDemoJqid, expected[i].first);
    EXPECT_EQ(in->readInt8(), 0);
    EXPECT_EQ(in->readInt32(), kDemoOrgid);
    // The date is the 0 from the request, echoed back.
    EXPECT_EQ(in->readDouble(), 0);
    const Json json = json16(*in);
    EXPECT_EQ(json.value("allcount", -1), expected[i].first == 33 ? 2 : 3);
    EXPECT_EQ(json.value("count", -1), expected[i].second);
  }
  auto groups = body(received[0], kDemoJqid, 33);
  // Skips the result byte, organisation and date to reach the page's JSON.
  groups->setCur(groups->cur() + 1 + 4 + 8);
  EXPECT_EQ(plat::writeCompact(json16(*groups).at("data").at(0)),
            R"({"edittype":0,"parentno":"","deptno":"c10","name":"重点客户","order":1,"deptcount":0,)"
            R"("usercount":2,"editdate":45292.375})");

  // An empty userid with edittype "0" makes the server add the customer and choose its userid,
  // returned in the answer's data.
  auto edit = body(ask(*demo, DirectoryRequests::json(kDemoJqid, 32,
                                                                R"({"id":"1","count":1,"data":[{"edittype":"0","deptno":"c20",)"
                                                                R"("name":"吴磊","userid":"","phone":"13900000014","usertype":"1"}]})")),
                             kDemoJqid, 32);
  EXPECT_EQ(edit->readInt8(), 0);
  EXPECT_EQ(edit->readInt32(), kDemoOrgid);
  const Json done = json16(*edit);
  EXPECT_EQ(done.value("id", ""), "1");
  EXPECT_GT(done.value("editdate", 0.0), kFixtureEditDate);
  const std::string userid = done.at("data").at(0).value("userid", "");
  EXPECT_FALSE(userid.empty());

  // Asking for group c20's customers changed since the fixture date returns only the customer just
  // added.
  ASSERT_TRUE(demo->send(DirectoryRequests::customerFetch(kDemoJqid, 34, "c20", kFixtureEditDate)));
  auto page = body(demo->receive().value_or(plat::Bytes{}), kDemoJqid, 34);
  page->setCur(page->cur() + 1 + 4);
  EXPECT_EQ(page->readDouble(), kFixtureEditDate);
  const Json json = json16(*page);
  EXPECT_EQ(json.value("allcount", -1), 1);
  EXPECT_EQ(json.at("data").at(0).value("userid", ""), userid);
  EXPECT_EQ(json.at("data").at(0).value("name", ""), "吴磊");
  // That request has a single page, so nothing else is left to read.
  EXPECT_FALSE(demo->readable());
}

TEST_F(TestServerDirectoryTest, SignInHistoryListsTheMembersSignInsOfThePeriod) {
  auto demo = login("demo");
  ASSERT_NE(demo, nullptr);
  // Longitude is sent as a string and hight as an integer; the history below returns them as
  // numbers, hight as 4.0.
  const plat::Bytes signIn = DirectoryRequests::json(kDemoJqid, 36, R"({"guid":"","type":0,"longitude":"121.5","latitude":31.2,"hight":4,"remark":"早","address":"张江"})");
  auto answer = body(ask(*demo, signIn), kDemoJqid, 36);
  // Skips the result byte and organisation to read the guid the server chose.
  answer->setCur(answer->cur() + 1 + 4);
  const std::string guid = json16(*answer).value("guid", "");

  const double day = plat::dayNumber(kClock);
  // The first window spans the sign-in's day; the second starts a day after it; the third asks for
  // another member's sign-ins, so only the first finds one.
  const std::vector<std::pair<std::string, int>> cases = {
      {R"({"guid":"","startdate":)" + std::to_string(day - 1) + R"(,"enddate":)" + std::to_string(day + 1) + R"(,"getjqid":880001})", 1},
      {R"({"guid":"","startdate":)" + std::to_string(day + 1) + R"(,"enddate":)" + std::to_string(day + 2) + R"(,"getjqid":880001})", 0},
      {R"({"guid":"","startdate":)" + std::to_string(day - 1) + R"(,"enddate":)" + std::to_string(day + 1) + R"(,"getjqid":880002})", 0},
  };
  for (const auto& [query, count] : cases) {
    SCOPED_TRACE(query);
    auto in = body(ask(*demo, DirectoryRequests::json(kDemoJqid, 38, query)), kDemoJqid, 38);
    EXPECT_EQ(in->readInt8(), 0);
    EXPECT_EQ(in->readInt32(), kDemoOrgid);
    const Json json = json16(*in);
    EXPECT_EQ(json.value("allcount", -1), count);
    EXPECT_EQ(json.value("curcount", -1), count);
    // An empty result has no row to compare.
    if (count == 0) continue;
    EXPECT_EQ(plat::writeCompact(json.at("data").at(0)),
              R"({"guid":")" + guid + R"(","type":0,"longitude":121.5,"latitude":31.2,"hight":4.0,"remark":"早",)"
              R"("signdate":"2024-03-10 00:00:00","signip":"127.0.0.1","address":"张江","effective":0})");
  }
}

}  // namespace
}  // namespace jqtest
