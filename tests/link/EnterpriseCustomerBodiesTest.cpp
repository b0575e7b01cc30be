/*
 * Checks the enterprise customer request writers and reply readers against hand-built wire bytes.
 * Each request case writes a body into a byteStream, and jqtest::expectWrittenAfterEnvelope
 * compares what follows the sub-type 33 envelope with bytes built by WireBytes. Reply tests work
 * the other way round: body() wraps WireBytes into a byteStream, and the readers turn it into
 * reply structs. The tests check how the JSON in those replies becomes fields, including numbers
 * sent as texts, absent keys, bad JSON and packets that end early.
 */
#include "link/protocol/EnterpriseCustomerBodies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Bytes.h"
#include "link/byteStream.h"
#include "tests/link/EnterpriseTestSupport.h"
#include "tests/link/WireBytes.h"

namespace jq {
namespace {

using Bodies = EnterpriseCustomerBodies;
using jqtest::body;
using jqtest::WireBytes;

using RequestCase = jqtest::RequestBodyCase;

class CustomerRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(CustomerRequests, WriteTheRestLengthAndBodyAfterTheEnvelope) {
  // Every case shares sub-type 33. Each case's expected bytes start with the rest length, which
  // counts the orgid, the count prefixes and the texts after it.
  jqtest::expectWrittenAfterEnvelope(33, GetParam());
}

// kChange is 56 bytes, so an update body's rest length is 56 + 4 for the orgid + 2 for the Int16
// count = 62.
const char* const kChange = R"({"id":4,"count":1,"data":[{"edittype":1,"deptno":"g1"}]})";
// 300 bytes, past the 255 that an Int8 count can hold.
const std::string kLongGroup(300, 'g');

INSTANTIATE_TEST_SUITE_P(
    Table, CustomerRequests,
    ::testing::Values(
        RequestCase{"UpdateGroups",
                    [](byteStream& out) { Bodies::writeUpdateCRMDepartments(out, 25, kChange); },
                    WireBytes().i32(56 + 6).i32(25).t16(kChange).bytes()},
        RequestCase{"UpdateCustomers",
                    [](byteStream& out) { Bodies::writeUpdateCRMMembers(out, 25, kChange); },
                    WireBytes().i32(56 + 6).i32(25).t16(kChange).bytes()},
        RequestCase{"FetchGroupsAndCustomers",
                    [](byteStream& out) {
                      // A fetch carries the orgid, an Int8-counted group number, a double and
                      // Int16-counted JSON. The 15 is 4 + 1 + 8 + 2 for the fixed fields and
                      // counts, and 2 + 2 covers "g1" and "{}".
                      Bodies::writeGetCRMDepartmentsAndMembers(out, 25, "g1", 1.5, "{}");
                    },
                    WireBytes().i32(2 + 2 + 15).i32(25).t8("g1").f64(1.5).t16("{}").bytes()},
        RequestCase{"FetchEverythingFromTheStart",
                    [](byteStream& out) {
                      // Empty texts and a zero double are still written, each text as a lone zero
                      // count, so the rest length is just the fixed 15.
                      Bodies::writeGetCRMDepartmentsAndMembers(out, 25, "", 0, "");
                    },
                    WireBytes().i32(15).i32(25).t8("").f64(0).t16("").bytes()},
        RequestCase{"FetchCustomers",
                    [](byteStream& out) { Bodies::writeGetCRMMembers(out, 25, "g1", 1.5, "{}"); },
                    WireBytes().i32(2 + 2 + 15).i32(25).t8("g1").f64(1.5).t16("{}").bytes()},
        // A group number too long for its Int8 count is cut, and the rest length follows.
        RequestCase{"LongGroupNumberIsCut",
                    [](byteStream& out) {
                      // The rest length is 255 + 2 + 15 = 272, because only the first 255 bytes of
                      // the group number are sent and counted.
                      Bodies::writeGetCRMMembers(out, 25, kLongGroup, 1.5, "{}");
                    },
                    WireBytes().i32(255 + 2 + 15).i32(25).t8(kLongGroup.substr(0, 255)).f64(1.5)
                        .t16("{}").bytes()},
        RequestCase{"Search",
                    [](byteStream& out) {
                      // The JSON is 11 bytes because the one CJK character takes 3 bytes in UTF-8,
                      // so the rest length is 11 + 4 + 2 = 17.
                      Bodies::writeSearchCRMMember(out, 25, R"({"k":"李"})");
                    },
                    WireBytes().i32(11 + 6).i32(25).t16(R"({"k":"李"})").bytes()}),
    jqtest::CaseName());

TEST(CustomerReplies, AChangeAnswerDeliversItsJsonWhateverTheResult) {
  // Results 0 and 1 both run through the same checks, showing that the JSON is read whatever the
  // result byte says.
  for (const int result : {0, 1}) {
    byteStream in = body(WireBytes().i8(result).i32(25).t16(
        R"({"id":"4","editdate":"2026-03-14 08:00:00","data":[{"deptno":"g1"},7]})"));
    const CRMUpdateReply reply = Bodies::readCRMUpdate(in);
    EXPECT_EQ(reply.result, result);
    EXPECT_EQ(reply.orgid, 25);
    // The id arrives as the text "4" yet reads as the number 4.
    EXPECT_EQ(reply.operationId, 4);
    EXPECT_EQ(reply.getDate, "2026-03-14 08:00:00");
    // The data list is kept as JSON as it came, with the number 7 among the objects.
    EXPECT_EQ(reply.records, nlohmann::ordered_json::parse(R"([{"deptno":"g1"},7])"));
  }
}

TEST(CustomerReplies, AChangeAnswerWithoutJsonGivesNothing) {
  // With unparsable JSON the result and orgid are still read, while operationId, getDate and
  // records fall back to 0, "" and empty.
  byteStream in = body(WireBytes().i8(2).i32(25).t16("not json"));
  const CRMUpdateReply reply = Bodies::readCRMUpdate(in);
  EXPECT_EQ(reply.result, 2);
  EXPECT_EQ(reply.operationId, 0);
  EXPECT_EQ(reply.getDate, "");
  EXPECT_TRUE(reply.records.empty());
}

TEST(CustomerReplies, AGroupPageBuildsOneRecordPerObject) {
  // A page body is a result byte, the orgid, a double date and Int16-counted JSON. Here "count" is
  // the text "3" and still reads as 3.
  byteStream in = body(WireBytes().i8(1).i32(25).f64(45000.25).t16(R"({"allcount":9,"count":"3",
      "data":[{"edittype":2,"parentno":"0","deptno":"g1","name":"华东","order":"5","deptcount":1,
               "usercount":"12","editdate":"2026-03-14 08:00:00"},
              "not a group",
              {"edittype":0,"deptno":17,"order":3},
              {"edittype":"3","deptno":"g3"}]})"));
  const CRMDepartmentPageReply reply = Bodies::readCRMDepartmentPage(in);
  EXPECT_EQ(reply.result, 1);  // not tested: the records come all the same
  EXPECT_EQ(reply.orgid, 25);
  EXPECT_EQ(reply.lastDate, 45000.25);
  EXPECT_EQ(reply.allCount, 9);
  EXPECT_EQ(reply.currentCount, 3);
  // Four data entries give three records, because the text "not a group" is skipped and only
  // objects become records.
  ASSERT_EQ(reply.departments.size(), 3u);

  const CRMDepartmentBeanModel& g1 = reply.departments[0];
  EXPECT_EQ(g1.crmName, "华东");
  EXPECT_EQ(g1.crmNo, "g1");
  EXPECT_EQ(g1.crmParentNo, "0");
  // crmOrgid is the orgid from the binary head turned into text, and _crmId joins deptno and orgid
  // with "@".
  EXPECT_EQ(g1.crmOrgid, "25");
  EXPECT_EQ(g1._crmId, "g1@25");
  // crmEx takes the "order" value, while crmDepartSort, checked below, stays 0.
  EXPECT_EQ(g1.crmEx, "5");
  EXPECT_EQ(g1.crmDeleteFlag, "2");
  EXPECT_EQ(g1.crmGetDepartmentDate, "2026-03-14 08:00:00");
  EXPECT_EQ(g1.crmDepartSort, 0);
  // usercount comes as the text "12" and deptcount as a number, and both end up as ints.
  EXPECT_EQ(g1.crmUserCount, 12);
  EXPECT_EQ(g1.crmSubDepartmentCount, 1);

  // Numbers where texts are due are taken by their digits; absent keys give "" and 0.
  const CRMDepartmentBeanModel& g17 = reply.departments[1];
  EXPECT_EQ(g17._crmId, "17@25");
  EXPECT_EQ(g17.crmEx, "3");
  // edittype 0 becomes the flag "1", as the CustomerDeleteFlag table checks for both readers.
  EXPECT_EQ(g17.crmDeleteFlag, "1");
  EXPECT_EQ(g17.crmName, "");
  EXPECT_EQ(g17.crmUserCount, 0);

  // The text "3" is kept as "3", just as the number 2 gave "2" above.
  EXPECT_EQ(reply.departments[2].crmDeleteFlag, "3");
}

struct FlagCase {
  const char* name;
  std::string editType;  // the JSON member, or "" for none
  std::string flag;
};

class CustomerDeleteFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(CustomerDeleteFlag, IsTheChangeKindOrOne) {
  const FlagCase& c = GetParam();
  // Each case's member text ends with its own comma, so an empty editType still leaves a valid
  // object, only without an edittype key.
  const std::string record = "{" + c.editType + R"("deptno":"g1","userid":"u1"})";
  const std::string page = R"({"allcount":1,"count":1,"data":[)" + record + "]}";
  byteStream groups = body(WireBytes().i8(0).i32(25).f64(0).t16(page));
  byteStream customers = body(WireBytes().i8(0).i32(25).f64(0).t16(page));
  // The same page feeds both readers because both must map edittype the same way: 2 in either form
  // stays "2", while 0, absent or null gives "1".
  EXPECT_EQ(Bodies::readCRMDepartmentPage(groups).departments.at(0).crmDeleteFlag, c.flag);
  EXPECT_EQ(Bodies::readCRMMemberPage(customers).members.at(0).crmDeleteFlag, c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CustomerDeleteFlag,
    ::testing::Values(FlagCase{"Two", R"("edittype":2,)", "2"},
                      FlagCase{"TwoAsText", R"("edittype":"2",)", "2"},
                      FlagCase{"Zero", R"("edittype":0,)", "1"},
                      FlagCase{"ZeroAsText", R"("edittype":"0",)", "1"},
                      FlagCase{"Absent", "", "1"},
                      FlagCase{"Null", R"("edittype":null,)", "1"}),
    jqtest::CaseName());

// allcount is the text "4". The second record has a numeric userid and no name, and the third has
// only a userid.
const char* const kCustomers = R"({"allcount":"4","count":2,"data":[
    {"edittype":1,"deptno":"g1","name":"李四","userid":"c7","phone":"13900000000","tel":"021-1",
     "job":"","usertype":2,"address":"上海","email":"l@example.com","company":"某公司",
     "pictype":1,"picname":"c7.jpg","order":3,"editdate":"2026-03-14 08:00:00"},
    {"deptno":"g1","userid":8,"job":"经理"},
    {"userid":"c9"}]})";

TEST(CustomerReplies, ACustomerPageFillsEveryFieldAndTheDefaultJob) {
  byteStream in = body(WireBytes().i8(0).i32(25).f64(45000.5).t16(kCustomers));
  const CRMMemberPageReply reply = Bodies::readCRMMemberPage(in);
  EXPECT_EQ(reply.orgid, 25);
  EXPECT_EQ(reply.getDate, 45000.5);
  EXPECT_EQ(reply.allCount, 4);
  EXPECT_EQ(reply.currentCount, 2);
  ASSERT_EQ(reply.members.size(), 3u);

  const CRMMembersBeanModel& c7 = reply.members[0];
  // A customer's key joins userid, not deptno, to the orgid with "@".
  EXPECT_EQ(c7._crmId, "c7@25");
  EXPECT_EQ(c7.crmDeptNo, "g1");
  EXPECT_EQ(c7.crmName, "李四");
  EXPECT_EQ(c7.crmUserid, "c7");
  EXPECT_EQ(c7.crmPhone, "13900000000");
  EXPECT_EQ(c7.crmTel, "021-1");
  // c7's "job" is empty and is replaced by the default job text, as a missing job is below. A
  // non-empty job, such as the second record's, is kept.
  EXPECT_EQ(c7.crmJob, "客户");
  // crmJqid is not filled from the JSON and stays empty.
  EXPECT_EQ(c7.crmJqid, "");
  EXPECT_EQ(c7.crmUsertype, "2");
  EXPECT_EQ(c7.crmOrgid, "25");
  EXPECT_EQ(c7.crmDeleteFlag, "1");
  EXPECT_EQ(c7.crmEx, "3");
  EXPECT_EQ(c7.crmGetmemberDate, "2026-03-14 08:00:00");
  EXPECT_EQ(c7.crmAddress, "上海");
  EXPECT_EQ(c7.crmEmail, "l@example.com");
  EXPECT_EQ(c7.crmCompany, "某公司");
  EXPECT_EQ(c7.crmPicName, "c7.jpg");
  EXPECT_EQ(c7.crmPicType, "1");

  EXPECT_EQ(reply.members[1]._crmId, "8@25");
  EXPECT_EQ(reply.members[1].crmJob, "经理");
  EXPECT_EQ(reply.members[2].crmJob, "客户");  // no "job" at all
}

TEST(CustomerReplies, ASearchResultKeepsTheServersValuesAndHasNoKey) {
  // A search body has no double between the orgid and the JSON.
  byteStream in = body(WireBytes().i8(1).i32(25).t16(kCustomers));
  const CRMSearchReply reply = Bodies::readCRMSearch(in);
  EXPECT_EQ(reply.result, 1);
  EXPECT_EQ(reply.orgid, 25);
  EXPECT_EQ(reply.allCount, 4);
  EXPECT_EQ(reply.currentCount, 2);
  ASSERT_EQ(reply.members.size(), 3u);

  const CRMMembersBeanModel& c7 = reply.members[0];
  // A search leaves the derived fields empty: no _crmId, no default job, no orgid text and no copy
  // of editdate.
  EXPECT_EQ(c7._crmId, "");
  EXPECT_EQ(c7.crmJob, "");
  EXPECT_EQ(c7.crmOrgid, "");
  EXPECT_EQ(c7.crmDeleteFlag, "1");  // "edittype" as it came
  EXPECT_EQ(c7.crmGetmemberDate, "");
  EXPECT_EQ(c7.crmName, "李四");
  EXPECT_EQ(c7.crmUsertype, "2");
  EXPECT_EQ(c7.crmEx, "3");
  EXPECT_EQ(c7.crmPicType, "1");
  // Without an edittype a search gives "", where a page reader gives "1".
  EXPECT_EQ(reply.members[1].crmDeleteFlag, "");
  EXPECT_EQ(reply.members[2].crmJob, "");
}

struct BadJsonCase {
  const char* name;
  std::string json;
};

class CustomerBadJson : public ::testing::TestWithParam<BadJsonCase> {};

TEST_P(CustomerBadJson, GivesZeroCountsAndNoRecords) {
  // Each bad JSON is fed to all three readers, and only the binary head before the JSON survives.
  const std::string& json = GetParam().json;
  byteStream groups = body(WireBytes().i8(0).i32(25).f64(1).t16(json));
  const CRMDepartmentPageReply groupPage = Bodies::readCRMDepartmentPage(groups);
  EXPECT_EQ(groupPage.orgid, 25);
  EXPECT_EQ(groupPage.lastDate, 1);
  EXPECT_EQ(groupPage.allCount, 0);
  EXPECT_EQ(groupPage.currentCount, 0);
  EXPECT_TRUE(groupPage.departments.empty());

  byteStream customers = body(WireBytes().i8(0).i32(25).f64(1).t16(json));
  const CRMMemberPageReply customerPage = Bodies::readCRMMemberPage(customers);
  EXPECT_EQ(customerPage.allCount, 0);
  EXPECT_TRUE(customerPage.members.empty());

  byteStream search = body(WireBytes().i8(0).i32(25).t16(json));
  const CRMSearchReply found = Bodies::readCRMSearch(search);
  EXPECT_EQ(found.currentCount, 0);
  EXPECT_TRUE(found.members.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CustomerBadJson,
    ::testing::Values(BadJsonCase{"NotJson", R"({"allcount":3,"data":[)"},
                      BadJsonCase{"NotAnObject", R"([{"allcount":3}])"},
                      BadJsonCase{"Empty", ""},
                      BadJsonCase{"NotUtf8", "{\"allcount\":3,\"x\":\"\xc3\"}"},
                      BadJsonCase{"DataNotAList", R"({"data":{"deptno":"g1"}})"},
                      BadJsonCase{"DataOfTexts", R"({"data":["g1","g2"]})"}),
    jqtest::CaseName());

TEST(CustomerReplies, AShortPageReadsAsTheStreamGivesMissingBytes) {
  // Two bytes stand where the 8-byte date is due. The expected 2^64 is the value byteStream yields
  // for that short read, and with no JSON left no record is made.
  byteStream in = body(WireBytes().i8(0).i32(25).i8(1).i8(2));
  const CRMDepartmentPageReply reply = Bodies::readCRMDepartmentPage(in);
  EXPECT_EQ(reply.orgid, 25);
  EXPECT_EQ(reply.lastDate, std::ldexp(1.0, 64));
  EXPECT_TRUE(reply.departments.empty());

  // With no bytes at all, the result and orgid read as -1 and the search still returns an empty
  // list.
  byteStream empty = body(WireBytes());
  const CRMSearchReply nothing = Bodies::readCRMSearch(empty);
  EXPECT_EQ(nothing.result, -1);
  EXPECT_EQ(nothing.orgid, -1);
  EXPECT_TRUE(nothing.members.empty());
}

TEST(CustomerReplies, AJsonCountBeyondThePacketReadsWhatIsThere) {
  // The count is read unsigned (0xFFFF is not -1) and cut to the bytes left.
  byteStream in = body(
      WireBytes().i8(0).i32(25).f64(0).i16(0xFFFF).text(R"({"allcount":1,"data":[{}]})"));
  const CRMDepartmentPageReply reply = Bodies::readCRMDepartmentPage(in);
  EXPECT_EQ(reply.allCount, 1);
  EXPECT_EQ(reply.departments.size(), 1u);
}

}  // namespace
}  // namespace jq
