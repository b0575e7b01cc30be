/*
 * Tests protocol_enterpriseTeam, the handler for type 87, by feeding EnterprisePacket bytes
 * through core::parseMsg. Each sub-type is decoded and delivered as a call text to the single
 * delegate, to the dictionary of extra listeners keyed by class name, or, for pushed changes, to
 * the person-change delegate. The tests fix which listeners hear each sub-type, the fields they
 * get, zeros and empty texts on refusal, the debug lines, the calling order and how removal during
 * a call behaves. They also check the dm state that login answers set before any listener runs.
 * Consumed packets give 1; chat messages give 0 so later handlers still see them.
 */
#include "link/protocol/protocol_enterpriseTeam.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/SystemLog.h"
#include "link/core.h"
#include "link/dm.h"
#include "testing/TestContext.h"
#include "tests/link/EnterpriseTestSupport.h"

namespace jq {
namespace {

using jqtest::EnterprisePacket;
using jqtest::EnterpriseRecorder;
using plat::Bytes;

// Carried by acknowledgement, receipt and chat packets; kZeroUuid is what a listener receives when
// the packet ends inside the UUID.
constexpr const char* kUuid = "0F6C39A4-8D38-4F25-9A3B-1E2D3C4B5A69";
constexpr const char* kZeroUuid = "00000000-0000-0000-0000-000000000000";

// Two listener classes, so both can sit in `delegates` at once.
struct MainListener : EnterpriseRecorder {};
// The dictionary key is classNameOf the listener, so two objects of the same class would share one
// slot.
struct OtherListener : EnterpriseRecorder {};

class protocol_enterpriseTeamTest : public testing::Test {
 protected:
  // Goes through core, so each packet must also be routed by its type byte to this handler.
  int parse(const Bytes& packet) {
    return links->parseMsg(packet.data(), static_cast<int32_t>(packet.size()));
  }

  jqtest::TestContext ctx;
  plat::SystemLogCapture log;
  std::shared_ptr<core> links = core::getInstance();
  std::shared_ptr<protocol_enterpriseTeam> team = links->getProtocal<protocol_enterpriseTeam>();
  std::shared_ptr<MainListener> main = std::make_shared<MainListener>();
  std::shared_ptr<OtherListener> other = std::make_shared<OtherListener>();
  std::shared_ptr<dm> state = dm::getInstance();
};

TEST_F(protocol_enterpriseTeamTest, IsRegisteredForItsType) {
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->type(), 87);
  // Calling team->parse directly with a packet of type 88 returns 0: the handler checks the type
  // itself.
  const Bytes notOurs = {88, 0, 0, 0, 0, 20};
  EXPECT_EQ(team->parse(notOurs.data(), static_cast<int32_t>(notOurs.size())), 0);
}

TEST_F(protocol_enterpriseTeamTest, AnswersReachTheirListenersWithTheirFields) {
  // toDelegate and toDelegates say whether the call reaches the single delegate and the
  // class-keyed dictionary; each case expects exactly one call text.
  struct Case {
    const char* name;
    Bytes packet;
    std::string call;
    bool toDelegate;
    bool toDelegates;
  };
  // Refusals keep the result and zero the rest, so registration result 3 gives "regist 3 0 0"
  // though 25 and 7 follow. Sub-types 24, 25, 29, 30 and 32 to 34 reach only the dictionary, and
  // 22, 23, 26 and 27 only the delegate. A negative company-type count lists nothing, and a count
  // of 100 stops at the one entry present. Sub-types 5 and 10 append the header's sender, and the
  // customer page is delivered even with result 1.
  const Case cases[] = {
      {"registration", EnterprisePacket(7, 1).int8(0).int32(25).int32(7).bytes(),
       "regist 0 25 7", true, true},
      {"refused registration", EnterprisePacket(7, 1).int8(3).int32(25).int32(7).bytes(),
       "regist 3 0 0", true, true},
      {"organisation login",
       EnterprisePacket(7, 2).int8(0).int8(1).int32(25).int32(7).text8("Alice").text8("Acme")
           .int8(2).text8("10.0.0.1").int32(4665).bytes(),
       "login 0 1 25 7 Alice/Acme", true, true},
      {"refused organisation login", EnterprisePacket(7, 2).int8(2).int8(1).int32(25).bytes(),
       "login 2 0 0 0 /", true, true},
      {"sub-server login",
       EnterprisePacket(7, 3).int8(0).int8(1).int32(25).int32(7).text8("Alice").text8("Acme")
           .int8(2).text8("10.0.0.1").int32(4665).text32("dropped").text16(R"({"orgmsgid":42})")
           .bytes(),
       "subServerLogin 0 1 25 7 Alice/Acme", true, true},
      {"password", EnterprisePacket(7, 9).int32(25).text8("m01").int8(1).int8(0).bytes(),
       "passWord 0 25 m01/1", true, true},
      {"refused password", EnterprisePacket(7, 9).int32(25).text8("m01").int8(1).int8(4).bytes(),
       "passWord 4 0 /0", true, true},
      {"company types, result not looked at",
       EnterprisePacket(7, 19).int8(5).int8(2).int32(3).text8("Shop").text32("x").int32(4)
           .text8("Farm").text32("").bytes(),
       "companyType 5 [3 Shop x] [4 Farm ]", true, true},
      {"no company types", EnterprisePacket(7, 19).int8(0).int8(0).bytes(), "companyType 0", true,
       true},
      {"negative company-type count", EnterprisePacket(7, 19).int8(0).int8(-2).int32(3).bytes(),
       "companyType 0", true, true},
      {"company-type count beyond the packet",
       EnterprisePacket(7, 19).int8(0).int8(100).int32(3).text8("Shop").text32("x").bytes(),
       "companyType 0 [3 Shop x]", true, true},
      {"acknowledgement",
       EnterprisePacket(2002, 17).int32(1).int32(2).int8(1).int8(0).real(46000.5).uuid(kUuid)
           .bytes(),
       std::string("serverRespond 1 2002 0 46000.5 ") + kUuid, true, true},
      {"receipt", EnterprisePacket(2002, 18).int32(1).int32(2).int32(3).int8(0).uuid(kUuid).bytes(),
       std::string("customMsg 2002 0 ") + kUuid, true, true},
      {"receipt with a cut UUID",
       EnterprisePacket(2002, 18).int32(1).int32(2).int32(3).int8(0).raw({1, 2, 3}).bytes(),
       std::string("customMsg 2002 0 ") + kZeroUuid, true, true},
      {"same account elsewhere",
       EnterprisePacket(7, 25).int8(1).int32(25).text8("DEV-1").text8("Pad").text8("70").bytes(),
       "sameAccountNotice 1 25 DEV-1 Pad 70", false, true},
      {"same account online",
       EnterprisePacket(7, 26).int32(25).int32(1001).text16(R"({"uuidlist":[{"uuid":"D1"}]})")
           .bytes(),
       R"(sameAccountOnline 25 1001 [{"uuid":"D1"}])", true, false},
      {"history page",
       EnterprisePacket(7, 29).int32(25)
           .text16(R"({"result":0,"allcount":"12","count":2,"msg":[{"a":1},{"a":2}]})").bytes(),
       R"(personalRoam 25 0 12 2 [{"a":1},{"a":2}])", false, true},
      {"room history page that does not parse",
       EnterprisePacket(7, 30).int32(25).text16("{broken").bytes(), "groupRoam 25 0 0 0 null",
       false, true},
      {"department edited", EnterprisePacket(7, 4).int8(0).int32(25).int32(8).bytes(),
       "updateDepartment 0 25 8", true, true},
      {"refused department edit", EnterprisePacket(7, 4).int8(2).int32(25).int32(8).bytes(),
       "updateDepartment 2 0 0", true, true},
      {"member edited, with the header's sender",
       EnterprisePacket(1001, 5).int8(0).int32(25).int32(8).bytes(), "updateMember 0 25 8 1001",
       true, true},
      {"refused member edit", EnterprisePacket(1001, 5).int8(1).int32(25).int32(8).bytes(),
       "updateMember 1 0 0 1001", true, true},
      {"departments",
       EnterprisePacket(7, 6).int8(0).int32(25).int32(8).int32(40).int8(1).text8("D0").text8("D1")
           .text8("Sales").int32(3).text32("x").bytes(),
       "departments 0 25 8 40 [D1 D0 Sales 3 0 x 0]", true, true},
      {"refused departments", EnterprisePacket(7, 6).int8(4).int32(25).bytes(),
       "departments 4 0 0 0", true, true},
      {"members of a department",
       EnterprisePacket(7, 7).int8(0).int32(25).int32(8).int32(40).int8(1).int32(1001).text8("D1")
           .text8("m01").text8("Alice").text8("138").text8("010").text8("Boss").int8(2)
           .text32("dropped").bytes(),
       "members 0 25 8 [1001 D1 m01 Alice 138 010 Boss 2 0    ]", true, true},
      {"companies",
       EnterprisePacket(7, 8).int8(0).int8(1).int32(25).int32(8).text8("Acme").text32("e").bytes(),
       "companies 0 [25 8 Acme e]", true, true},
      {"refused companies", EnterprisePacket(7, 8).int8(3).int8(1).int32(25).bytes(),
       "companies 3", true, true},
      {"members added", EnterprisePacket(0, 10).int8(0).int32(25).int32(9).bytes(),
       "updateMembers 0 25 9", true, true},
      {"departments changed", EnterprisePacket(7, 11).int8(0).int32(25).int32(9).bytes(),
       "updateDepartments 0 25 9", true, true},
      {"refused department changes", EnterprisePacket(7, 11).int8(1).int32(25).int32(9).bytes(),
       "updateDepartments 1 0 0", true, true},
      {"department sync page",
       EnterprisePacket(7, 14).int8(0).int32(25).int32(8).real(46000.5).text32("e").int32(30)
           .int8(1).text8("D0").text8("D1").text8("Sales").int32(3).int8(1)
           .text32(R"({"order":4,"deptcount":2})").bytes(),
       "departmentPage 0 25 8 46000.5 e 30 [D1 D0 Sales 3 1 4 2]", true, true},
      {"refused department sync page", EnterprisePacket(7, 14).int8(5).int32(25).bytes(),
       "departmentPage 5 0 0 0  0", true, true},
      {"member sync page, extras as JSON for this version",
       EnterprisePacket(7, 15).int8(0).int32(25).int32(8).real(46000.5).text32("e").int32(30)
           .int8(1).int32(1001).text8("D1").text8("m01").text8("Alice").text8("138").text8("010")
           .text8("Boss").int8(2).int8(1)
           .text32(R"({"order":"3","address":"Road","email":"a@b","company":"Acme"})").bytes(),
       "memberPage 0 25 8 46000.5 e 30 [1001 D1 m01 Alice 138 010 Boss 2 1 3 Road a@b Acme]", true,
       true},
      {"head image stored, server result passed on",
       EnterprisePacket(7, 22).int32(25).int32(1001).int8(0).int32(6).int8(2).int32(3).bytes(),
       "setHeadImage 1001 0 6 2 3", true, false},
      {"head image",
       EnterprisePacket(7, 23).int32(25).int32(1001).int8(0).int32(6).int32(3).text32("PNG")
           .bytes(),
       "headImage 1001 0 6 PNG", true, false},
      {"changed head images",
       EnterprisePacket(7, 24).int32(25).int8(1).int32(2).int32(1001).int32(1002)
           .text16(R"({"lastdate":"2015-03-02"})").bytes(),
       R"(headImageList 25 1 2 ["1001","1002"] 2015-03-02)", false, true},
      {"people found",
       EnterprisePacket(7, 27).int32(25).text16(R"({"allcount":1,"userlist":[{"name":"A"}]})")
           .bytes(),
       R"(searchPeople 25 1 [{"name":"A"}])", true, false},
      {"customer groups changed",
       EnterprisePacket(7, 31).int8(0).int32(25)
           .text16(R"({"id":5,"editdate":"d1","data":[{"deptno":"C1"}]})").bytes(),
       R"(updateCRMDepartments 0 25 5 d1 [{"deptno":"C1"}])", true, true},
      {"customers changed",
       EnterprisePacket(7, 32).int8(0).int32(25)
           .text16(R"({"id":5,"editdate":"d1","data":[{"userid":"k1"}]})").bytes(),
       R"(updateCRMMembers 0 25 5 d1 [{"userid":"k1"}])", false, true},
      {"customer group page",
       EnterprisePacket(7, 33).int8(0).int32(25).real(46000.5)
           .text16(R"({"allcount":3,"count":1,"data":[{"deptno":"C1","name":"VIP",)"
                   R"("parentno":"C0","edittype":2,"usercount":4}]})")
           .bytes(),
       "CRMDepartments 0 25 3 1 46000.5 [C1@25 VIP C0 2 4]", false, true},
      {"customer page, delivered whatever the result",
       EnterprisePacket(7, 34).int8(1).int32(25).real(46000.5)
           .text16(R"({"allcount":3,"count":1,"data":[{"userid":"k1","name":"Bob","job":"",)"
                   R"("order":2}]})")
           .bytes(),
       "CRMMembers 1 25 3 1 46000.5 [k1@25 Bob 客户 1 2]", false, true},
      {"customers found",
       EnterprisePacket(7, 35).int8(0).int32(25)
           .text16(R"({"allcount":1,"count":1,"data":[{"name":"Bob","job":"","edittype":0,)"
                   R"("order":2}]})")
           .bytes(),
       "searchCRMMember 0 25 1 1 [ Bob  0 2]", true, true},
      {"signed in",
       EnterprisePacket(7, 36).int8(0).int32(25)
           .text16(R"({"guid":"G1","type":1,"signdate":"2015-03-02 09:00","effective":1})").bytes(),
       "signIn 0 25 G1 1 2015-03-02 09:00 1", true, true},
      {"sign-in history",
       EnterprisePacket(7, 38).int8(0).int32(25)
           .text16(R"({"allcount":1,"curcount":1,"guid":"G1","data":[{"guid":"S1","type":1,)"
                   R"("longitude":"116.5","latitude":39.9,"hight":40,"signdate":"d",)"
                   R"("address":"Road","effective":1}]})")
           .bytes(),
       "signInHistory 0 25 1 1 G1 [S1 1 116.5 39.9 40  d  Road 1]", true, true},
  };
  // Both listener slots are filled once for the whole table; only the recorded calls are cleared
  // per case.
  team->setDelegate(main);
  team->addDelegate(other);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing before each case makes an extra call, or a call to the wrong listener, show up in
    // the comparison.
    main->calls.clear();
    other->calls.clear();
    // Every answer here is consumed, so parse gives 1 whoever hears it.
    EXPECT_EQ(parse(c.packet), 1);
    EXPECT_EQ(main->calls, c.toDelegate ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    EXPECT_EQ(other->calls, c.toDelegates ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
}

TEST_F(protocol_enterpriseTeamTest, PushedChangesReachOnlyThePersonChangeListener) {
  struct Case {
    const char* name;
    Bytes packet;
    std::string call;
  };
  // Sub-type 16 takes the member's id from the header's sender, 1001, and its extra fields from
  // the JSON text; sub-type 21 carries the whole department change as JSON.
  const Case cases[] = {
      {"member changed, the sender being the member",
       EnterprisePacket(1001, 16).int8(2).int32(25).text8("m01").text8("D1").text8("Alice")
           .text8("138").text8("010").text8("Boss").int8(1)
           .text32(R"({"address":"Road","email":"a@b","order":"3","company":"Acme"})").bytes(),
       "modifyStaff 2 25 [1001 D1 m01 Alice 138 010 Boss 1 0 3 Road a@b Acme]"},
      {"department changed",
       EnterprisePacket(7, 21).int32(25)
           .text16(R"({"edittype":1,"deptno":"D2","parentno":"D1","name":"Ops","order":5})")
           .bytes(),
       "departmentChanged 25 1 D2 D1 Ops 5"},
  };
  const auto changes = std::make_shared<jqtest::PersonChangeRecorder>();
  team->setDelegate(main);
  team->addDelegate(other);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With the slot emptied, the packet is still consumed and returns 1 without any call.
    team->setPersonChangeDelegate({});
    EXPECT_EQ(parse(c.packet), 1);  // nobody to tell
    team->setPersonChangeDelegate(changes);
    changes->calls.clear();
    EXPECT_EQ(parse(c.packet), 1);
    EXPECT_EQ(changes->calls, std::vector<std::string>{c.call});
  }
  // Pushed changes never reach the delegate or the dictionary, even though both were set for every
  // case.
  EXPECT_TRUE(main->calls.empty());
  EXPECT_TRUE(other->calls.empty());
}

TEST_F(protocol_enterpriseTeamTest, DirectoryAndHeadImageAnswersWriteTheirDebugLines) {
  struct Case {
    const char* name;
    Bytes packet;
    std::vector<std::string> lines;
  };
  // Each case lists lines that must appear in the captured log; refusals log their result and a
  // failure line even when the packet ends right after the result byte.
  const Case cases[] = {
      {"department edited", EnterprisePacket(7, 4).int8(0).int32(25).int32(8).bytes(),
       {"result:0", "成功：orgid是25"}},
      {"refused department edit", EnterprisePacket(7, 4).int8(2).bytes(), {"result:2", "失败"}},
      {"member edited", EnterprisePacket(1001, 5).int8(0).int32(25).int32(8).bytes(),
       {"result:0", "成功：orgid是25,8,1001,0"}},
      {"refused departments", EnterprisePacket(7, 6).int8(4).bytes(), {"失败"}},
      {"members of a department",
       EnterprisePacket(7, 7).int8(0).int32(25).int32(8).int32(40).int8(0).bytes(),
       {"result:0", "成功：allCount是40,count是0"}},
      {"companies", EnterprisePacket(7, 8).int8(0).int8(0).bytes(),
       {"result:0", "成功：orgCount是0"}},
      {"members added", EnterprisePacket(0, 10).int8(0).int32(25).int32(9).bytes(),
       {"量维护人员成功：orgid是25"}},
      {"refused member batch", EnterprisePacket(0, 10).int8(1).bytes(), {"量维护人员失败"}},
      {"departments changed", EnterprisePacket(7, 11).int8(0).int32(25).int32(9).bytes(),
       {"成功：orgid是25"}},
      {"refused sync page", EnterprisePacket(7, 15).int8(1).bytes(), {"失败"}},
      {"head image",
       EnterprisePacket(7, 23).int32(25).int32(1001).int8(0).int32(6).int32(3).text32("").bytes(),
       {"orgid: 25", "version: 3", "23协议收到了"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the capture stops lines from earlier cases from satisfying a later one.
    log.clear();
    ASSERT_EQ(parse(c.packet), 1);
    for (const std::string& line : c.lines) EXPECT_TRUE(log.contains(line)) << line;
  }
}

TEST_F(protocol_enterpriseTeamTest, SubServerLoginKeepsTheMessageNumber) {
  ASSERT_EQ(parse(EnterprisePacket(7, 3).int8(0).int8(1).int32(25).int32(7).text8("A").text8("B")
                      .int8(2).text8("h").int32(1).text32("").text16(R"({"orgmsgid":42})").bytes()),
            1);
  // The JSON at the end of a sub-type 3 answer sets dm's orgmsgid, here to 42.
  EXPECT_EQ(state->orgmsgid, 42);
}

TEST_F(protocol_enterpriseTeamTest, AChatMessageIsHandledThenLeftForLaterObjects) {
  // The extra items block is a run of int32-length strings, written with byteStream so its
  // prefixes match what the handler reads.
  byteStream items;
  items.writeInt32LengthString("abc");
  items.writeInt32LengthString("defgh");
  const Bytes block = items.toBytes();
  team->addDelegate(other);

  const Bytes message = EnterprisePacket(2002, 20).int32(25).int32(1001).uuid(kUuid).text32("hi")
                            .int8(1).real(46000.5).int32(static_cast<int32_t>(block.size()))
                            .raw(block).text8("L1").bytes();
  // Chat messages (sub-type 20) return 0 so later handlers may also take them, yet the dictionary
  // listener still hears each one.
  EXPECT_EQ(parse(message), 0);
  const Bytes bare = EnterprisePacket(2002, 20).int32(25).int32(1001).uuid(kUuid).text32("yo")
                         .int8(0).real(1).int32(0).text8("").bytes();
  EXPECT_EQ(parse(bare), 0);
  // Even a packet cut inside the UUID gives a call: empty text, zero UUID, -1 for the flag, no
  // items, and whatever double an empty byteStream reads.
  const Bytes cut = EnterprisePacket(2002, 20).int32(25).int32(1001).raw({1, 2, 3}).bytes();
  EXPECT_EQ(parse(cut), 0);

  EXPECT_EQ(other->calls,
            (std::vector<std::string>{
                std::string("chatMsg 2002 hi ") + kUuid + R"( 1 ["abc","defgh"] 46000.5 L1)",
                std::string("chatMsg 2002 yo ") + kUuid + " 0 [] 1 ",
                std::string("chatMsg 2002  ") + kZeroUuid + " -1 [] " +
                    EnterpriseRecorder::n(byteStream().readDouble()) + " ",
            }));
}

TEST_F(protocol_enterpriseTeamTest, GarbledExtraItemsEndTheListWithoutReadingPastIt) {
  struct Case {
    const char* name;
    Bytes block;
    std::vector<std::string> items;
  };
  // Item reading stops at a negative count or at the end of the block and keeps what it has read
  // so far; an item that is not UTF-8 is dropped and the next one kept; text stops at its first
  // zero byte.
  const Case cases[] = {
      {"negative count", {3, 0, 0, 0, 'a', 'b', 'c', 0xFF, 0xFF, 0xFF, 0xFF, 'x'}, {"abc"}},
      {"count beyond the block", {9, 0, 0, 0, 'a', 'b'}, {"ab"}},
      {"not UTF-8 is skipped", {1, 0, 0, 0, 0xFF, 1, 0, 0, 0, 'z'}, {"z"}},
      {"text ends at a zero byte", {3, 0, 0, 0, 'a', 0, 'b'}, {"a"}},
  };
  struct Items : EnterpriseRecorder {
    void onGetChatMsg(int, const std::string&, const std::string&, int,
                      const std::vector<std::string>& extraInfo, double, const std::string&) override {
      got = extraInfo;
    }
    std::vector<std::string> got;
  };
  const auto items = std::make_shared<Items>();
  team->setDelegate(items);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sentinel shows that a call did happen, since no case expects it.
    items->got = {"unset"};
    EXPECT_EQ(parse(EnterprisePacket(2002, 20).int32(25).int32(1001).uuid(kUuid).text32("m").int8(0)
                        .real(1).int32(static_cast<int32_t>(c.block.size())).raw(c.block)
                        .text8("").bytes()),
              0);
    EXPECT_EQ(items->got, c.items);
  }
}

TEST_F(protocol_enterpriseTeamTest, SubTypesWithoutAnswerAreConsumedSilently) {
  team->setDelegate(main);
  team->addDelegate(other);
  // None of these sub-types has an answer, so each is consumed with no call; -1 covers a sub-type
  // byte read as signed.
  for (const int8_t subType : {0, 13, 28, 37, 39, -1}) {
    SCOPED_TRACE(subType);
    EXPECT_EQ(parse(EnterprisePacket(7, subType).int32(1).int32(2).bytes()), 1);
  }
  // A type-87 header with no sub-type byte is consumed too.
  EXPECT_EQ(parse({87, 7, 0, 0, 0}), 1);  // no sub-type byte at all
  EXPECT_TRUE(main->calls.empty());
  EXPECT_TRUE(other->calls.empty());
  // Silently consumed packets still log their type, sub-type and sender, here sub-type 13 from
  // sender 7.
  EXPECT_TRUE(log.contains("enterprise pt:87,type:13,jqid===7"));
}

TEST_F(protocol_enterpriseTeamTest, TheDelegateHearsFirstThenEachListenerOfTheDictionary) {
  std::vector<std::string> order;
  struct Named : EnterpriseRecorder {
    Named(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void onGetregistResult(int, int, int) override { log_.push_back(name_); }
    std::vector<std::string>& log_;
    std::string name_;
  };
  struct Zeta : Named { using Named::Named; };
  struct Alpha : Named { using Named::Named; };
  const auto delegate = std::make_shared<Zeta>(order, "delegate");
  const auto alpha = std::make_shared<Alpha>(order, "alpha");
  team->addDelegate(delegate);  // the same listener in both places hears twice
  team->addDelegate(alpha);
  // Set as delegate after being added, so the same object holds both roles.
  team->setDelegate(delegate);

  const Bytes regist = EnterprisePacket(7, 1).int8(0).int32(25).int32(7).bytes();
  ASSERT_EQ(parse(regist), 1);
  // The delegate comes first, then the dictionary in its own iteration order; the order is read
  // from delegates() rather than assumed from the class names.
  std::vector<std::string> expected = {"delegate"};
  for (const auto& [name, listener] : team->delegates())
    expected.push_back(listener.lock() == delegate ? "delegate" : "alpha");
  EXPECT_EQ(order, expected);
  // Three calls: one as delegate and one for each of the two dictionary entries.
  EXPECT_EQ(order.size(), 3u);
}

TEST_F(protocol_enterpriseTeamTest, AListenerOfTheSameClassReplacesTheEarlierOne) {
  const auto first = std::make_shared<OtherListener>();
  const auto second = std::make_shared<OtherListener>();
  team->addDelegate(first);
  team->addDelegate(second);
  ASSERT_EQ(team->delegates().size(), 1u);
  // The second object took the first one's class slot, so only the second hears the answer.
  EXPECT_EQ(team->delegates().begin()->first, protocol_enterpriseTeam::classNameOf(*second));

  ASSERT_EQ(parse(EnterprisePacket(7, 1).int8(0).int32(25).int32(7).bytes()), 1);
  EXPECT_TRUE(first->calls.empty());
  EXPECT_EQ(second->calls.size(), 1u);

  // removeDelegate takes the listener and drops its class's entry.
  team->removeDelegate(*second);
  EXPECT_TRUE(team->delegates().empty());
}

TEST_F(protocol_enterpriseTeamTest, ListenersChangingTheDictionaryDoNotChangeTheWalk) {
  // Each takes the other out when it hears; the one walked second still hears this packet.
  struct Remover : EnterpriseRecorder {
    Remover(protocol_enterpriseTeam& team) : team_(team) {}
    void onGetregistResult(int, int, int) override {
      ++heard;
      // Walks a copy, because removeDelegate changes team_.delegates() during the walk.
      for (const auto& [name, listener] : Delegates(team_.delegates()))
        if (const auto other = listener.lock(); other && other.get() != this) team_.removeDelegate(*other);
    }
    using Delegates = protocol_enterpriseTeam::Delegates;
    protocol_enterpriseTeam& team_;
    int heard = 0;
  };
  struct RemoverA : Remover { using Remover::Remover; };
  struct RemoverB : Remover { using Remover::Remover; };
  const auto a = std::make_shared<RemoverA>(*team);
  const auto b = std::make_shared<RemoverB>(*team);
  team->addDelegate(a);
  team->addDelegate(b);

  ASSERT_EQ(parse(EnterprisePacket(7, 1).int8(0).int32(25).int32(7).bytes()), 1);
  EXPECT_EQ(a->heard, 1);
  // Both heard once, and each removed the other, which leaves the dictionary empty.
  EXPECT_EQ(b->heard, 1);
  EXPECT_TRUE(team->delegates().empty());
}

TEST_F(protocol_enterpriseTeamTest, AListenerThatWentAwayIsSkipped) {
  auto gone = std::make_shared<OtherListener>();
  team->setDelegate(gone);
  team->addDelegate(gone);
  // The handler holds no owning reference, so this destroys the listener; the answer is still
  // consumed and delegate() then gives null.
  gone.reset();
  EXPECT_EQ(parse(EnterprisePacket(7, 1).int8(0).int32(25).int32(7).bytes()), 1);
  EXPECT_EQ(team->delegate(), nullptr);
}

TEST_F(protocol_enterpriseTeamTest, CompanyTypesAreLoggedBeforeEachListener) {
  team->setDelegate(main);
  team->addDelegate(other);
  ASSERT_EQ(parse(EnterprisePacket(7, 19).int8(0).int8(0).bytes()), 1);
  std::vector<std::string> marks;
  // Collects the two marker lines in log order; one answer with both slots filled must give
  // exactly the first marker and then the second.
  for (const std::string& line : log.lines()) {
    if (line.find("获取企业类型成功11") != std::string::npos) marks.push_back("11");
    if (line.find("获取企业类型成功22") != std::string::npos) marks.push_back("22");
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"11", "22"}));
}

// The account login answer.
class TaxLoginAnswerTest : public protocol_enterpriseTeamTest {
 protected:
  // Builds a successful sub-type 12 answer from sender 880001 with fixed fields (name texts,
  // server type 2, address, port 4665, key URL, a two-byte block) followed by the JSON under test.
  static Bytes answer(const std::string& json) {
    return EnterprisePacket(880001, 12).int8(0).int8(1).int32(25).int32(7).text8("Alice")
        .text8("Acme").int8(2).text8("10.0.0.1").int32(4665).text16("http://k").int32(2)
        .raw({0xAB, 0xCD}).text16(json).bytes();
  }

  // What the listener sees of the client state when it is called.
  struct StateProbe : EnterpriseRecorder {
    // Reads dm at the moment of the call, which shows what the handler set before any listener
    // ran.
    void onGetTexLoginResult(int result, int Orgid, int version,
                             const std::optional<nlohmann::ordered_json>& exInfos) override {
      const auto state = dm::getInstance();
      loggedIn = state->isLogin;
      phone = state->phoneNumber;
      EnterpriseRecorder::onGetTexLoginResult(result, Orgid, version, exInfos);
    }
    bool loggedIn = false;
    std::string phone;
  };

  void SetUp() override {
    // Preset so each test can tell whether the answer's phone replaced it.
    state->phoneNumber = "13800138000";
    team->setDelegate(probe);
  }

  std::shared_ptr<StateProbe> probe = std::make_shared<StateProbe>();
};

TEST_F(TaxLoginAnswerTest, SuccessSetsTheStateBeforeTheListenersHear) {
  const std::string json =
      R"({"orgmsgid":42,"phone":"13900139000","orgtype":3,"homepage":{"name":"Home","order":1},)"
      R"("address":{"name":"Addr","order":2},"msg":{"order":3},"setup":{"name":"Set","order":4},)"
      R"("uuidlist":[{"uuid":"D1","name":"Pad","platform":70}]})";
  ASSERT_EQ(parse(answer(json)), 1);
  EXPECT_TRUE(probe->loggedIn);
  EXPECT_EQ(probe->phone, "13900139000");
  EXPECT_EQ(state->orgmsgid, 42);
  // Fixed fields appear with _num or _str suffixes, the two-byte block as bytes [171,205], and the
  // sender as jqid_num. Each entry point becomes [name, order], so "msg", which has no name, gets
  // an empty one.
  const std::string exInfos =
      R"({"usertype_num":1,"name_str":"Alice","shortname_str":"Acme","servertype_num":2,)"
      R"("ip_str":"10.0.0.1","port_num":4665,"getkeyurl_str":"http://k",)"
      R"("ex_data":{"bytes":[171,205],"subtype":null},"jqid_num":880001,"orgtype":3,)"
      R"("homepage":["Home",1],"address":["Addr",2],"msg":["",3],"setup":["Set",4],)"
      R"("phoneNumber":"13900139000","uuidlist":[{"uuid":"D1","name":"Pad","platform":70}]})";
  EXPECT_EQ(probe->calls, std::vector<std::string>{"taxLogin 0 25 7 " + exInfos});
}

TEST_F(TaxLoginAnswerTest, WithoutOrgtypeTheEntryPointsAreEmptyAndAMissingPhoneIsKept) {
  // Without orgtype every entry point is empty even though homepage is in the JSON, and with no
  // phone in the JSON the preset one is kept and passed on.
  ASSERT_EQ(parse(answer(R"({"orgmsgid":5,"homepage":{"name":"Home","order":1}})")), 1);
  EXPECT_EQ(state->phoneNumber, "13800138000");
  const std::string exInfos =
      R"({"usertype_num":1,"name_str":"Alice","shortname_str":"Acme","servertype_num":2,)"
      R"("ip_str":"10.0.0.1","port_num":4665,"getkeyurl_str":"http://k",)"
      R"("ex_data":{"bytes":[171,205],"subtype":null},"jqid_num":880001,)"
      R"("homepage":[],"address":[],"msg":[],"setup":[],"phoneNumber":"13800138000"})";
  EXPECT_EQ(probe->calls, std::vector<std::string>{"taxLogin 0 25 7 " + exInfos});
  EXPECT_TRUE(probe->loggedIn);
}

TEST_F(TaxLoginAnswerTest, AnAnswerWithoutValidJsonZeroesTheMessageNumberOnly) {
  state->orgmsgid = 9;
  // Unparsable JSON sets orgmsgid to 0 but still marks the login and keeps the phone.
  ASSERT_EQ(parse(answer("not json")), 1);
  EXPECT_EQ(state->orgmsgid, 0);
  EXPECT_EQ(state->phoneNumber, "13800138000");
  EXPECT_TRUE(state->isLogin);
}

TEST_F(TaxLoginAnswerTest, AFailureEndsTheLoginAndPassesNoInfos) {
  state->isLogin = true;
  state->orgmsgid = 9;
  // Result 3 is a refusal: isLogin is cleared before the listener hears, orgmsgid stays 9, and no
  // infos are passed, shown as nil.
  ASSERT_EQ(parse(EnterprisePacket(880001, 12).int8(3).int8(1).int32(25).bytes()), 1);
  EXPECT_FALSE(probe->loggedIn);
  EXPECT_FALSE(state->isLogin);
  EXPECT_EQ(state->orgmsgid, 9);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"taxLogin 3 0 0 nil"});
}

}  // namespace
}  // namespace jq
