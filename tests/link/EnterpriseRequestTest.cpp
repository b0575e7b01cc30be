/*
 * Drives protocol_enterpriseTeam through LinkFixture and checks the exact packet each request puts
 * on the TCP link: its envelope jqid, its second envelope number, its rest length, and whether a
 * login went ahead of it. The protocol object comes from the fixture's links, so its requests
 * reach the fixture's server. Further cases cover requests refused before anything is queued, the
 * log line written when a member batch is handed over, and the tax login, which drops the open
 * link and sends its login over a new connection.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/protocol/AccountLoginRequest.h"
#include "link/protocol/protocol_enterpriseTeam.h"
#include "tests/link/EnterpriseTestSupport.h"
#include "tests/link/LinkFixture.h"

namespace jq {
namespace {

using jqtest::EnterprisePacket;
using plat::Bytes;

// A well-formed UUID text for requests that need one. The refused cases use a malformed text and
// this one with an extra character.
constexpr const char* kUuid = "0F6C39A4-8D38-4F25-9A3B-1E2D3C4B5A69";

class EnterpriseRequestTest : public jqtest::LinkFixture {
 protected:
  // SendChatMsg and sendCustomToJqid take no organisation argument, yet their packets carry this
  // 25.
  EnterpriseRequestTest() { state->myOrgid = 25; }

  std::shared_ptr<protocol_enterpriseTeam> team = links->getProtocal<protocol_enterpriseTeam>();
};

// Each rest length can be checked by summing fields: text8 adds 1 plus its length, text16 adds 2
// plus its length, text32 adds 4 plus its length. Registration is 1 + 4 + 9 + 5 + 1 + 1 + 4 + 3 +
// 3 + 4 + 4 + 4 + 13 = 56.
TEST_F(EnterpriseRequestTest, RequestsGoOutWithTheirBytesAndFlag) {
  struct Case {
    const char* name;
    std::function<void()> send;
    // Compared with the flag nextTcpRequest fills. It is false only for registration, company
    // types and the two phone lookups.
    bool needAuth;
    Bytes expected;
  };
  // The two extras as the chat message writes them, each with a 4-byte count, so the row can embed
  // their stream and its length.
  byteStream items;
  items.writeInt32LengthString("abc");
  items.writeInt32LengthString("defgh");
  // Not every rest length counts every byte. Chat with extras gives 45 = 4 + 4 + 16 + 6 + 1 + 4 +
  // 8 + 2, where the extras count 3 + 5 without their counts and the UUID's 16 follows from the
  // receipt's 25 = 4 + 4 + 1 + 16. The directory sync leaves out its real. The changed-head-images
  // row leaves out its JSON count (21 = 4 + 1 + 16). The customer rows count both (25 = 4 + 3 + 8
  // + 8 + 2).
  const Case cases[] = {
      {"registration",
       [&] {
         team->registEnterpriseTeamWithName("Acme Ltd", 1, 25, "Acme", "mp", "up", "Bob", "010",
                                            "138", {{"k", "v"}});
       },
       false,
       EnterprisePacket(kJqid, 1, 56).int8(1).int32(25).text8("Acme Ltd").text8("Acme").int8(0)
           .int8(0).int32(4665).text8("mp").text8("up").text8("Bob").text8("010").text8("138")
           .text32(R"({"k":"v"})").bytes()},
      {"organisation login", [&] { team->loginEnterpriseTeamWithOrgid(25, "secret"); }, true,
       EnterprisePacket(kJqid, 2, 15).int32(25).text8("secret").int32(0).bytes()},
      {"sub-server login",
       [&] { team->useSubServerloginEnterpriseTeamWithOrgid(25, "m01", "secret"); }, true,
       EnterprisePacket(kJqid, 3, 19).int32(25).text8("m01").text8("secret").int32(0).bytes()},
      {"password", [&] { team->updatePassWordWithOrgid(25, "m01", 1, "old", "new1"); }, true,
       EnterprisePacket(kJqid, 9, 18).int32(25).text8("m01").int8(1).text8("old").text8("new1")
           .bytes()},
      {"company types", [&] { team->getCompanyType(); }, false,
       EnterprisePacket(kJqid, 19, 0).int32(0).bytes()},
      {"chat message, item counts left out of the rest length",
       [&] { team->SendChatMsg("hi", 2002, kUuid, 1, {"abc", "defgh"}, ""); }, true,
       EnterprisePacket(kJqid, 20, 45).int32(25).int32(2002).uuid(kUuid).text32("hi").int8(1)
           .int32(items.length()).raw(items.toBytes()).text16("").bytes()},
      {"chat message without extras",
       [&] { team->SendChatMsg("hi", 2002, kUuid, 1, {}, "G1"); }, true,
       EnterprisePacket(kJqid, 20, 39).int32(25).int32(2002).uuid(kUuid).text32("hi").int8(1)
           .int32(0).text16("G1").bytes()},
      {"receipt", [&] { team->sendCustomToJqid(2002, 0, kUuid); }, true,
       EnterprisePacket(kJqid, 18, 25).int32(25).int32(2002).int8(0).uuid(kUuid).bytes()},
      {"same account online", [&] { team->getSameAccountNumberOnlineWithOrgid(25, 1001); }, true,
       EnterprisePacket(kJqid, 26, 8).int32(25).int32(1001).bytes()},
      {"personal history", [&] { team->getPersonalRoamMessageWithOrgid(25, R"({"start":0})"); },
       true, EnterprisePacket(kJqid, 29, 17).int32(25).text16(R"({"start":0})").bytes()},
      {"room history", [&] { team->getGroupRoamMessageWithOrgid(25, R"({"start":0})"); }, true,
       EnterprisePacket(kJqid, 30, 17).int32(25).text16(R"({"start":0})").bytes()},
      {"department edit",
       [&] { team->updateDepartmentWithOrgid(25, 1, "D0", "D1", "Sales", "{}"); }, true,
       EnterprisePacket(kJqid, 4, 23).int8(1).int32(25).text8("D0").text8("D1").text8("Sales")
           .text32("{}").bytes()},
      {"member edit, without a sender",
       [&] {
         // The envelope jqid here and in the member batch is 0, not kJqid, although a login still
         // goes first.
         team->updateMemberWithOrgid(25, 1, "D1", "m01", "Alice", "138", "010", "pw", "Boss", 2,
                                     "{}");
       },
       true,
       EnterprisePacket(0, 5, 41).int8(1).int32(25).text8("D1").text8("m01").text8("Alice")
           .text8("138").text8("010").text8("pw").text8("Boss").int8(2).text32("{}").bytes()},
      {"departments", [&] { team->getDepartmentInformationWithOrgid(25); }, true,
       EnterprisePacket(kJqid, 6, 8).int32(25).int32(0).bytes()},
      {"members of a department", [&] { team->getMemberWithOrgid(25, "D1"); }, true,
       EnterprisePacket(kJqid, 7, 11).int32(25).text8("D1").int32(0).bytes()},
      {"companies", [&] { team->getCompanyInformation(); }, true,
       EnterprisePacket(kJqid, 8, 4).int32(0).bytes()},
      {"companies of a phone, as the given JQ number and without login",
       [&] { team->getCompanyInformationWithPhone("138", "2002"); }, false,
       EnterprisePacket(2002, 8, 17).text32(R"({"tel":"138"})").bytes()},
      {"companies of a phone without a JQ number",
       [&] { team->getCompanyInformationWithPhone("", ""); }, false,
       EnterprisePacket(0, 8, 14).text32(R"({"tel":""})").bytes()},
      {"member batch, without a sender",
       [&] {
         // Besides the given fields, the packet carries a fixed six-character text, a trailing
         // byte 1 and an int32 0, none of them taken from the arguments. The rest length of 44
         // includes all three.
         team->updateMembersWithOrgid(25, 1,
                                      {{.deptNo = "D1", .userid = "m01", .name = "Alice",
                                        .phone = "138", .tel = "010", .job = "Boss"}});
       },
       true,
       EnterprisePacket(0, 10, 44).int8(1).int32(25).int8(1).text8("D1").text8("m01")
           .text8("Alice").text8("138").text8("010").text8("780921").text8("Boss").int8(1)
           .int32(0).bytes()},
      {"department batch",
       [&] {
         // The department goes out as parentNo, no, name, which is not the order the initializer
         // names them in.
         team->updateDepartmentsWithOrgid(25, 1, {{.name = "Sales", .no = "D1", .parentNo = "D0"}});
       },
       true,
       EnterprisePacket(kJqid, 11, 22).int8(1).int32(25).int8(1).text8("D0").text8("D1")
           .text8("Sales").int32(0).bytes()},
      {"whole directory",
       [&] { team->getDepartmentAndMemberInformationWithOrgid(25, 1, "m01", "pw", "D1", "{}"); },
       true,
       EnterprisePacket(kJqid, 13, 21).int8(1).text8("m01").text8("pw").int32(25).text8("D1")
           .text32("{}").bytes()},
      {"directory sync, the date left out of the rest length",
       [&] {
         // The trailing 46000.5 selects code 14 instead of 13 and puts a real before the JSON. The
         // rest length stays 21 because the real's 8 bytes are left out.
         team->getDepartmentAndMemberInformationWithOrgid(25, 1, "m01", "pw", "D1", "{}", 46000.5);
       },
       true,
       EnterprisePacket(kJqid, 14, 21).int8(1).text8("m01").text8("pw").int32(25).text8("D1")
           .real(46000.5).text32("{}").bytes()},
      {"store a head image",
       [&] {
         const Bytes image = {'P', 'N', 'G'};
         team->setOrganizationPersonHeaderImageWithOrgid(25, 2002, 0, 6, image);
       },
       true,
       EnterprisePacket(kJqid, 22, 20).int32(25).int32(2002).int8(0).int32(6).int32(3)
           .raw({'P', 'N', 'G'}).bytes()},
      {"fetch a head image",
       [&] { team->getOrganizationPersonHeaderImageWithOrgid(25, 2002, 0, 6, ""); }, true,
       EnterprisePacket(kJqid, 23, 17).int32(25).int32(2002).int8(0).int32(6).text32("").bytes()},
      {"changed head images, the JSON's count left out of the rest length",
       [&] { team->getOrganizationPersonImageListWithOrgid(25, 1, R"({"lastdate":"d"})"); }, true,
       EnterprisePacket(kJqid, 24, 21).int32(25).int8(1).text16(R"({"lastdate":"d"})").bytes()},
      {"search people", [&] { team->getSearchPeopleWithOrgid(25, R"({"name":"A"})"); }, true,
       EnterprisePacket(kJqid, 27, 18).int32(25).text16(R"({"name":"A"})").bytes()},
      {"change customer groups", [&] { team->updateCRMDepartmentsWithOrgid(25, R"({"id":1})"); },
       true, EnterprisePacket(kJqid, 31, 14).int32(25).text16(R"({"id":1})").bytes()},
      {"change customers", [&] { team->updateCRMMembersWithOrgid(25, R"({"id":1})"); }, true,
       EnterprisePacket(kJqid, 32, 14).int32(25).text16(R"({"id":1})").bytes()},
      {"customer groups and customers",
       [&] { team->getCRMDeparmentsAndMembersWithOrgid(25, "C1", 46000.5, R"({"id":1})"); }, true,
       EnterprisePacket(kJqid, 33, 25).int32(25).text8("C1").real(46000.5)
           .text16(R"({"id":1})").bytes()},
      {"customers only",
       [&] { team->getCRMMemberInformationWithOrgid(25, "C1", 46000.5, R"({"id":1})"); }, true,
       EnterprisePacket(kJqid, 34, 25).int32(25).text8("C1").real(46000.5)
           .text16(R"({"id":1})").bytes()},
      {"search customers", [&] { team->searchCRMMemberWithOrgid(25, R"({"id":1})"); }, true,
       EnterprisePacket(kJqid, 35, 14).int32(25).text16(R"({"id":1})").bytes()},
      {"sign in", [&] { team->signInWithOrgid(25, R"({"id":1})"); }, true,
       EnterprisePacket(kJqid, 36, 14).int32(25).text16(R"({"id":1})").bytes()},
      {"sign-in history", [&] { team->getSignInHistoryWithOrgid(25, R"({"id":1})"); }, true,
       EnterprisePacket(kJqid, 38, 14).int32(25).text16(R"({"id":1})").bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closing first puts every case on a dropped link, so the login flag reflects that request
    // alone.
    links->tcp()->closeSocket();
    c.send();
    bool loggedIn = false;
    EXPECT_EQ(nextTcpRequest(loggedIn), c.expected);
    EXPECT_EQ(loggedIn, c.needAuth);
  }
}

// Each refusal returns 0, queues nothing and leaves the link disconnected. The cases are a text
// that is no UUID, a UUID one character too long, and 256 members or departments, one more than a
// count byte can hold.
TEST_F(EnterpriseRequestTest, ARefusedRequestSendsNothing) {
  struct Case {
    const char* name;
    std::function<int()> send;
  };
  const Case cases[] = {
      {"chat message", [&] { return team->SendChatMsg("hi", 2002, "not-a-uuid", 1, {}, ""); }},
      {"receipt", [&] { return team->sendCustomToJqid(2002, 0, kUuid + std::string("0")); }},
      {"member batch beyond the count byte",
       [&] { return team->updateMembersWithOrgid(25, 1, std::vector<MemberBeanModel>(256)); }},
      {"department batch beyond the count byte",
       [&] {
         return team->updateDepartmentsWithOrgid(25, 1, std::vector<DepartmentBeanModel>(256));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.send(), 0);
    EXPECT_TRUE(links->tcp()->cachedData().empty());
    EXPECT_EQ(links->tcp()->tcpStatus(), jq_network::kDisconnected);
  }
  // The member-batch log line appears once a batch is handed over, as the next test shows, so the
  // refused batch must not have produced it.
  EXPECT_FALSE(log.contains("10发送完毕"));
}

TEST_F(EnterpriseRequestTest, AMemberBatchIsLoggedOnceHandedOver) {
  team->updateMembersWithOrgid(25, 1, {MemberBeanModel{}});
  EXPECT_TRUE(log.contains("10发送完毕"));
}

TEST_F(EnterpriseRequestTest, TaxLoginClosesTheLinkAndSendsTheLoginOnANewConnection) {
  state->phoneNumber = "13800138000";
  // After this packet the fixture's server has one connection, which the tax login is expected to
  // close before a second one appears.
  send(request(60, {1}), 0);
  ASSERT_TRUE(awaitPackets(1));

  // TaxLogin switches the state's organisation to 31 at once. Its bytes must match
  // AccountLoginRequest::write with the same arguments and arrive on the second connection.
  team->TaxLogin(31, "s3cret!", "", R"({"uuid":"D1"})");
  EXPECT_EQ(state->myOrgid, 31);
  ASSERT_TRUE(awaitUdpStop());
  ASSERT_TRUE(waitFor([&] { return server.connections().size() == 2 && server.packetCount() >= 1; }));
  EXPECT_EQ(received(), std::vector<Bytes>{AccountLoginRequest::write(31, "s3cret!", "",
                                                                      R"({"uuid":"D1"})")});
  // The first connection may already be closed by the time of the check; otherwise the wait gives
  // it time.
  EXPECT_TRUE(server.connections()[0]->peerClosed || waitFor([&] {
    return server.connections()[0]->peerClosed;
  }));

  // The expected line names the state's phone number as username and masks the password. The loop
  // also requires that no log line holds the password itself.
  const std::string line =
      "Protocol_Tax_Login TaxLogin accountType:3 username:13800138000 password:*** length:";
  bool logged = false;
  for (const std::string& text : log.lines()) {
    EXPECT_EQ(text.find("s3cret!"), std::string::npos) << text;
    logged = logged || text.find(line) != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace jq
