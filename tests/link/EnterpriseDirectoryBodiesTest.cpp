/*
 * Checks the enterprise directory request writers and reply readers byte for byte. Each request
 * case pairs a writer call with the rest length the server expects and the body after it, and
 * jqtest::expectWrittenAfterEnvelope checks both behind the sub-type 4 envelope. Reply tests build
 * bodies with WireBytes, read them through a byteStream and check the reply structs. The cases
 * cover failure results that stop the reading, counts the packet does not back up, records cut
 * short, JSON extras parsed by client version, and pushed member and department changes.
 */
#include "link/protocol/EnterpriseDirectoryBodies.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Bytes.h"
#include "foundation/SystemLog.h"
#include "link/byteStream.h"
#include "tests/link/EnterpriseTestSupport.h"
#include "tests/link/WireBytes.h"

namespace jq {
namespace {

using Bodies = EnterpriseDirectoryBodies;

using Wire = jqtest::WireBytes;

// This is the envelope sub-type that every request here is written behind. kEnvelope holds those
// envelope bytes so the refused-batch test can check that nothing follows them.
constexpr int kSubType = 4;
const plat::Bytes kEnvelope = jqtest::requestEnvelope(kSubType).bytes();

MemberBeanModel newMember(std::string deptNo, std::string userid, std::string name,
                          std::string phone, std::string tel, std::string job) {
  MemberBeanModel m;
  m.deptNo = std::move(deptNo);
  m.userid = std::move(userid);
  m.name = std::move(name);
  m.phone = std::move(phone);
  m.tel = std::move(tel);
  m.job = std::move(job);
  // defaultPassword and usertype get values that must not reach the wire. The UpdateMembers case
  // expects a fixed six-byte text and a usertype byte of 1 in their place.
  m.defaultPassword = "ignored";
  m.usertype = 9;
  return m;
}

// Only the parent, number and name are set, and every other field keeps its default.
DepartmentBeanModel newDepartment(std::string parentNo, std::string no, std::string name) {
  DepartmentBeanModel d;
  d.parentNo = std::move(parentNo);
  d.no = std::move(no);
  d.name = std::move(name);
  return d;
}

// The rest length is kept apart from the body because in one case it does not match the number of
// bytes that follow.
struct RequestCase {
  const char* name;
  std::function<void(byteStream&)> write;
  // The rest length as the server expects it.
  int32_t restLength;
  // Everything after the rest length.
  plat::Bytes body;
};

// Lets gtest name a failing case by its name field instead of dumping the struct, which holds a
// std::function.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class RequestBodyTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestBodyTest, FollowsTheEnvelopeWithRestLengthAndBody) {
  const RequestCase& c = GetParam();
  // Joins the rest length and the body into the single byte sequence that must follow the
  // envelope.
  jqtest::expectWrittenAfterEnvelope(
      kSubType, {c.name, c.write, Wire().i32(c.restLength).append(c.body).bytes()});
}

const std::string kSales = "销售";  // 6 bytes

INSTANTIATE_TEST_SUITE_P(
    Directory, RequestBodyTest,
    ::testing::Values(
        RequestCase{"UpdateDepartment",
                    [](byteStream& o) {
                      // The writer sends the edit type, orgid, parent, number and name, then
                      // Int32-counted JSON. The fixed 12 is 1 + 4 + three Int8 counts + one Int32
                      // count, and 2 + 3 + 6 + 2 are the text bytes.
                      Bodies::writeUpdateDepartment(o, 25, 1, "D1", "D12", kSales, "{}");
                    },
                    2 + 3 + 6 + 2 + 12,
                    Wire().i8(1).i32(25).t8("D1").t8("D12").t8(kSales).t32("{}").bytes()},
        RequestCase{"UpdateMember",
                    [](byteStream& o) {
                      // The texts go out in argument order, password included, and usertype 3 is a
                      // single byte. The fixed 17 is 1 + 4 + seven Int8 counts + 1 + 4 for the
                      // JSON count.
                      Bodies::writeUpdateMember(o, 25, 2, "D1", "u7", "Li", "138", "010", "pw",
                                                "dev", 3, "{\"a\":1}");
                    },
                    2 + 2 + 2 + 3 + 3 + 2 + 3 + 7 + 17,
                    Wire()
                        .i8(2)
                        .i32(25)
                        .t8("D1")
                        .t8("u7")
                        .t8("Li")
                        .t8("138")
                        .t8("010")
                        .t8("pw")
                        .t8("dev")
                        .i8(3)
                        .t32("{\"a\":1}")
                        .bytes()},
        RequestCase{"GetDepartmentInformation",
                    [](byteStream& o) { Bodies::writeGetDepartmentInformation(o, 25); }, 8,
                    Wire().i32(25).i32(0).bytes()},
        RequestCase{"GetMember", [](byteStream& o) { Bodies::writeGetMember(o, 25, "D12"); },
                    3 + 9, Wire().i32(25).t8("D12").i32(0).bytes()},
        RequestCase{"GetCompanyInformation",
                    [](byteStream& o) { Bodies::writeGetCompanyInformation(o); }, 4,
                    Wire().i32(0).bytes()},
        RequestCase{"GetCompanyInformationWithPhone",
                    [](byteStream& o) {
                      // Company queries send one Int32-counted JSON object with the phone under
                      // "tel": 21 bytes here, so the rest length is 25. An empty phone still sends
                      // the key, in 10 bytes. The plain queries above end in a zero Int32 instead.
                      Bodies::writeGetCompanyInformationWithPhone(o, "13800000000");
                    },
                    21 + 4, Wire().t32(R"({"tel":"13800000000"})").bytes()},
        RequestCase{"GetCompanyInformationWithoutPhone",
                    [](byteStream& o) { Bodies::writeGetCompanyInformationWithPhone(o, ""); },
                    10 + 4, Wire().t32(R"({"tel":""})").bytes()},
        RequestCase{"UpdateMembers",
                    [](byteStream& o) {
                      // Each member is written as deptNo, userid, name, phone, tel, a fixed
                      // six-byte text, job, a usertype byte of 1 and a zero Int32, whatever
                      // defaultPassword and usertype hold. That is 18 fixed bytes plus the texts,
                      // after a 6-byte head of edit type, orgid and member count.
                      ASSERT_TRUE(Bodies::writeUpdateMembers(
                          o, 25, 1,
                          {newMember("D1", "u1", "Li", "138", "", "dev"),
                           newMember("D2", "u22", kSales, "", "010", "")}));
                    },
                    6 + (2 + 2 + 2 + 3 + 0 + 3 + 6 + 12) + (2 + 3 + 6 + 0 + 3 + 0 + 6 + 12),
                    Wire()
                        .i8(1)
                        .i32(25)
                        .i8(2)
                        .t8("D1")
                        .t8("u1")
                        .t8("Li")
                        .t8("138")
                        .t8("")
                        .t8("780921")
                        .t8("dev")
                        .i8(1)
                        .i32(0)
                        .t8("D2")
                        .t8("u22")
                        .t8(kSales)
                        .t8("")
                        .t8("010")
                        .t8("780921")
                        .t8("")
                        .i8(1)
                        .i32(0)
                        .bytes()},
        RequestCase{"UpdateMembersNone",
                    [](byteStream& o) { ASSERT_TRUE(Bodies::writeUpdateMembers(o, 25, 1, {})); },
                    6, Wire().i8(1).i32(25).i8(0).bytes()},
        RequestCase{"UpdateDepartments",
                    [](byteStream& o) {
                      // Each department is written as parent, number, name and a zero Int32, which
                      // is 7 bytes plus the texts. The head holds edit type 3, the orgid and the
                      // count 2.
                      ASSERT_TRUE(Bodies::writeUpdateDepartments(
                          o, 25, 3,
                          {newDepartment("", "D1", "HQ"), newDepartment("D1", "D12", kSales)}));
                    },
                    6 + (0 + 2 + 2 + 7) + (2 + 3 + 6 + 7),
                    Wire()
                        .i8(3)
                        .i32(25)
                        .i8(2)
                        .t8("")
                        .t8("D1")
                        .t8("HQ")
                        .i32(0)
                        .t8("D1")
                        .t8("D12")
                        .t8(kSales)
                        .i32(0)
                        .bytes()},
        RequestCase{"GetDepartmentAndMemberInformation",
                    [](byteStream& o) {
                      // Here the edit-type byte, user id and password come before the orgid. The
                      // fixed 12 is 1 + three Int8 counts + 4 for the orgid + 4 for the JSON
                      // count.
                      Bodies::writeGetDepartmentAndMemberInformation(o, 25, 2, "u7", "pw", "D1",
                                                                     "{}");
                    },
                    2 + 2 + 2 + 2 + 12,
                    Wire().i8(2).t8("u7").t8("pw").i32(25).t8("D1").t32("{}").bytes()},
        // The server counts the sync request without its date.
        RequestCase{"GetDepartmentAndMemberInformationSince",
                    [](byteStream& o) {
                      // The date is written as 8 bytes between the department number and the JSON,
                      // yet the rest length stays 20, so 28 bytes actually follow it.
                      Bodies::writeGetDepartmentAndMemberInformation(o, 25, 2, "u7", "pw", "D1",
                                                                     "{}", 45123.5);
                    },
                    2 + 2 + 2 + 2 + 12,
                    Wire()
                        .i8(2)
                        .t8("u7")
                        .t8("pw")
                        .i32(25)
                        .t8("D1")
                        .f64(45123.5)
                        .t32("{}")
                        .bytes()}),
    jqtest::CaseName());

TEST(EnterpriseDirectoryRequestTest, AnOverlongTextIsCutAndTheRestLengthCountsWhatWasWritten) {
  std::string name;
  // 100 three-byte characters make 300 bytes. Since 255 is a multiple of 3, the cut keeps 85 whole
  // characters.
  for (int i = 0; i < 100; ++i) name += "部";  // 300 bytes
  byteStream out;
  Bodies::writeUpdateDepartment(out, 25, 1, "", "D1", name, "");
  // No envelope was written, so the rest length is the first Int32. It must equal the bytes after
  // it, counted after the cut.
  out.setCur(0);
  EXPECT_EQ(out.readInt32(), out.rest());
  // This offset skips the rest length (4), edit type (1), orgid (4), the empty parent's count (1)
  // and "D1" with its count (3), landing on the name's count.
  out.setCur(4 + 1 + 4 + 1 + 3);
  // value_or gives "?" when the read fails, which then fails the size check.
  const std::string sent = out.readInt8LengthString().value_or("?");
  EXPECT_EQ(sent.size(), 255u);
  EXPECT_EQ(sent, name.substr(0, 255));
}

TEST(EnterpriseDirectoryRequestTest, ABatchBeyondTheCountByteIsRefusedAndNothingWritten) {
  // Captures log output so the refusal messages can be checked.
  plat::SystemLogCapture log;
  byteStream out;
  out.writeData(kEnvelope);

  // 256 records do not fit the single count byte, so both writers return false.
  EXPECT_FALSE(Bodies::writeUpdateMembers(
      out, 25, 1, std::vector<MemberBeanModel>(256, newMember("D1", "u", "n", "", "", ""))));
  EXPECT_FALSE(Bodies::writeUpdateDepartments(
      out, 25, 1, std::vector<DepartmentBeanModel>(256, newDepartment("", "D1", "n"))));
  // Only the envelope remains, because a refused batch writes no rest length and no head.
  EXPECT_EQ(out.toBytes(), kEnvelope);
  EXPECT_TRUE(log.contains("batch of 256 members refused"));
  EXPECT_TRUE(log.contains("batch of 256 departments refused"));
}

TEST(EnterpriseDirectoryRequestTest, AFullBatchFillsTheCountByte) {
  byteStream members;
  ASSERT_TRUE(Bodies::writeUpdateMembers(
      members, 25, 1, std::vector<MemberBeanModel>(255, newMember("", "", "", "", "", ""))));
  members.setCur(0);
  // Each empty member still costs 18 bytes: the fixed six-byte text, seven Int8 counts, the
  // usertype byte and the zero Int32. So the rest length is 6 + 255 × 18 = 4596.
  EXPECT_EQ(members.readInt32(), 6 + 255 * (6 + 12));
  // Offset 9 skips the rest length, edit type and orgid to reach the count byte.
  members.setCur(4 + 1 + 4);
  // Read unsigned, the count byte holds 255, the largest batch the writers accept.
  EXPECT_EQ(members.readUInt8(), 255);

  byteStream departments;
  ASSERT_TRUE(Bodies::writeUpdateDepartments(
      departments, 25, 1, std::vector<DepartmentBeanModel>(255, newDepartment("", "", ""))));
  departments.setCur(4 + 1 + 4);
  EXPECT_EQ(departments.readUInt8(), 255);
}

// Replies --------------------------------------------------------------------------------

struct UpdateCase {
  const char* name;
  plat::Bytes body;
  DirectoryUpdateReply expected;
};

void PrintTo(const UpdateCase& c, std::ostream* os) { *os << c.name; }

class DirectoryUpdateReplyTest : public ::testing::TestWithParam<UpdateCase> {};

// A reply body is a result byte, followed by the orgid and version only when the result is 0.
TEST_P(DirectoryUpdateReplyTest, ReadsResultOrganisationAndVersion) {
  byteStream in(GetParam().body);
  const DirectoryUpdateReply r = Bodies::readDirectoryUpdate(in);
  EXPECT_EQ(r.result, GetParam().expected.result);
  EXPECT_EQ(r.orgid, GetParam().expected.orgid);
  EXPECT_EQ(r.version, GetParam().expected.version);
}

// A non-zero result leaves orgid and version at 0 even though their bytes are present. An empty
// body reads the result as -1, which also stops the reading. A body cut after the orgid reads the
// version as -1.
INSTANTIATE_TEST_SUITE_P(
    Directory, DirectoryUpdateReplyTest,
    ::testing::Values(UpdateCase{"Success", Wire().i8(0).i32(25).i32(9).bytes(), {0, 25, 9}},
                      UpdateCase{"Failure", Wire().i8(3).i32(25).i32(9).bytes(), {3, 0, 0}},
                      UpdateCase{"Empty", {}, {-1, 0, 0}},
                      UpdateCase{"Short", Wire().i8(0).i32(25).bytes(), {0, 25, -1}}),
    jqtest::CaseName());

// Builds one record of the department list reply: Int8-counted parent, number and name, an Int32
// user count and Int32-counted extras.
Wire departmentRecordA(std::string_view parent, std::string_view no, std::string_view name,
                       int users, std::string_view ex) {
  return std::move(Wire().t8(parent).t8(no).t8(name).i32(users).t32(ex));
}

TEST(EnterpriseDirectoryReplyTest, DepartmentListReadsEveryRecordInOrder) {
  // The head holds the result, orgid, version, a total of 40 departments and a count byte of 2 for
  // the records in this packet.
  const plat::Bytes body = Wire()
                               .i8(0)
                               .i32(25)
                               .i32(9)
                               .i32(40)
                               .i8(2)
                               .append(departmentRecordA("", "D1", "HQ", 12, "x").bytes())
                               .append(departmentRecordA("D1", "D12", kSales, 3, "").bytes())
                               .bytes();
  byteStream in(body);
  const DepartmentInformationReply r = Bodies::readDepartmentInformation(in);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.orgid, 25);
  EXPECT_EQ(r.version, 9);
  // count keeps the total from the head, not the number of records read.
  EXPECT_EQ(r.count, 40);
  ASSERT_EQ(r.departments.size(), 2u);
  EXPECT_EQ(r.departments[0].parentNo, "");
  EXPECT_EQ(r.departments[0].no, "D1");
  EXPECT_EQ(r.departments[0].name, "HQ");
  EXPECT_EQ(r.departments[0].userCount, 12);
  EXPECT_EQ(r.departments[0].ex, "x");
  EXPECT_EQ(r.departments[1].parentNo, "D1");
  EXPECT_EQ(r.departments[1].name, kSales);
  EXPECT_EQ(r.departments[1].ex, "");
  // Both records are read whole, leaving nothing in the stream.
  EXPECT_EQ(in.rest(), 0);
}

TEST(EnterpriseDirectoryReplyTest, AFailureCarriesOnlyTheResult) {
  // Every reader below stops after the non-zero result, even though the remaining bytes could be
  // parsed.
  const plat::Bytes body = Wire().i8(5).i32(25).i32(9).i32(40).i8(1).bytes();
  {
    byteStream in(body);
    const DepartmentInformationReply r = Bodies::readDepartmentInformation(in);
    EXPECT_EQ(r.result, 5);
    EXPECT_EQ(r.orgid, 0);
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(r.departments.empty());
  }
  {
    byteStream in(body);
    const MemberInformationReply r = Bodies::readMemberInformation(in);
    EXPECT_EQ(r.result, 5);
    EXPECT_EQ(r.version, 0);
    EXPECT_TRUE(r.members.empty());
  }
  {
    byteStream in(body);
    const CompanyInformationReply r = Bodies::readCompanyInformation(in);
    EXPECT_EQ(r.result, 5);
    EXPECT_TRUE(r.companies.empty());
  }
  {
    byteStream in(body);
    // lastdate, ex and count of the sync head all stay at their defaults.
    const DepartmentSyncPageReply r = Bodies::readDepartmentSyncPage(in);
    EXPECT_EQ(r.result, 5);
    EXPECT_EQ(r.lastdate, 0);
    EXPECT_EQ(r.ex, "");
    EXPECT_EQ(r.count, 0);
  }
  {
    byteStream in(body);
    // With result 5 no members are read, whatever the version text.
    const MemberSyncPageReply r = Bodies::readMemberSyncPage(in, "5.6.0215");
    EXPECT_EQ(r.result, 5);
    EXPECT_EQ(r.orgid, 0);
    EXPECT_TRUE(r.members.empty());
  }
}

// Counts that the records do not back up: negative, larger than the packet, or with the
// packet ending inside a record.
struct GarbledCase {
  const char* name;
  // This is the byte written as the record count. Values from 0x80 up read as negative.
  int count;
  plat::Bytes records;
  size_t expectedRecords;
};

void PrintTo(const GarbledCase& c, std::ostream* os) { *os << c.name; }

class GarbledDepartmentListTest : public ::testing::TestWithParam<GarbledCase> {};

TEST_P(GarbledDepartmentListTest, KeepsTheTotalAndStopsWhereThePacketEnds) {
  const GarbledCase& c = GetParam();
  // The total of 40 sits before the count byte and must survive whatever happens to the records.
  const plat::Bytes body =
      Wire().i8(0).i32(25).i32(9).i32(40).i8(c.count).append(c.records).bytes();
  byteStream in(body);
  const DepartmentInformationReply r = Bodies::readDepartmentInformation(in);
  EXPECT_EQ(r.count, 40);
  EXPECT_EQ(r.departments.size(), c.expectedRecords);
}

// 0x80 and 0xFF read as -128 and -1 and give no records, the same as 0. A count of 127 with one
// record gives one record. In the last case the second record breaks off inside its number, whose
// count of 200 exceeds the single byte left, yet that record is still kept.
INSTANTIATE_TEST_SUITE_P(
    Directory, GarbledDepartmentListTest,
    ::testing::Values(
        GarbledCase{"Zero", 0, departmentRecordA("", "D1", "HQ", 1, "").bytes(), 0},
        GarbledCase{"Negative", 0x80, departmentRecordA("", "D1", "HQ", 1, "").bytes(), 0},
        GarbledCase{"AllOnes", 0xFF, departmentRecordA("", "D1", "HQ", 1, "").bytes(), 0},
        GarbledCase{"MoreThanSent", 127, departmentRecordA("", "D1", "HQ", 1, "").bytes(), 1},
        GarbledCase{"NoneSent", 127, {}, 0},
        GarbledCase{"CutInsideARecord", 2,
                    Wire()
                        .append(departmentRecordA("", "D1", "HQ", 1, "").bytes())
                        .t8("D1")
                        .i8(200)
                        .text("D")
                        .bytes(),
                    2}),
    jqtest::CaseName());

TEST(EnterpriseDirectoryReplyTest, ARecordCutShortReadsWhatIsLeft) {
  const plat::Bytes body =
      Wire().i8(0).i32(25).i32(9).i32(40).i8(1).t8("D1").i8(200).text("D9").bytes();
  byteStream in(body);
  const DepartmentInformationReply r = Bodies::readDepartmentInformation(in);
  ASSERT_EQ(r.departments.size(), 1u);
  EXPECT_EQ(r.departments[0].parentNo, "D1");
  EXPECT_EQ(r.departments[0].no, "D9");  // its count of 200 cut to the 2 bytes left
  // Name and user count are read from an exhausted stream, giving "" and -1.
  EXPECT_EQ(r.departments[0].name, "");
  EXPECT_EQ(r.departments[0].userCount, -1);
}

// Builds one member list record: an Int32 jqid, six Int8-counted texts with phone, tel and job
// fixed, a usertype byte and Int32-counted extras.
Wire memberRecordB(int jqid, std::string_view deptNo, std::string_view userid,
                   std::string_view name, int usertype, std::string_view ex) {
  return std::move(Wire()
                       .i32(jqid)
                       .t8(deptNo)
                       .t8(userid)
                       .t8(name)
                       .t8("138")
                       .t8("010")
                       .t8("dev")
                       .i8(usertype)
                       .t32(ex));
}

TEST(EnterpriseDirectoryReplyTest, MemberListDropsTotalAndExtras) {
  // The head carries 99 as an Int32 between the version and the count byte, and the reply has no
  // field for it.
  const plat::Bytes body = Wire()
                               .i8(0)
                               .i32(25)
                               .i32(9)
                               .i32(99)
                               .i8(2)
                               .append(memberRecordB(880002, "D1", "u2", "Li", 2, "{}").bytes())
                               .append(memberRecordB(880003, "D12", "u3", kSales, 1, "").bytes())
                               .bytes();
  byteStream in(body);
  const MemberInformationReply r = Bodies::readMemberInformation(in);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.orgid, 25);
  EXPECT_EQ(r.version, 9);
  ASSERT_EQ(r.members.size(), 2u);
  const MemberBeanModel& first = r.members[0];
  // jqid comes first in each record, before the texts.
  EXPECT_EQ(first.jqid, 880002);
  EXPECT_EQ(first.deptNo, "D1");
  EXPECT_EQ(first.userid, "u2");
  EXPECT_EQ(first.name, "Li");
  EXPECT_EQ(first.phone, "138");
  EXPECT_EQ(first.tel, "010");
  EXPECT_EQ(first.job, "dev");
  EXPECT_EQ(first.usertype, 2);
  // The record's extras "{}" are read past but not kept, so ex stays empty.
  EXPECT_EQ(first.ex, "");
  EXPECT_EQ(r.members[1].jqid, 880003);
  EXPECT_EQ(r.members[1].name, kSales);
}

TEST(EnterpriseDirectoryReplyTest, CompanyListReadsEachOrganisation) {
  // Unlike the other lists, the company reply has no orgid in its head: a result byte and a count
  // byte of 2 come first, then each company's orgid, version, short name and extras.
  const plat::Bytes body = Wire()
                               .i8(0)
                               .i8(2)
                               .i32(25)
                               .i32(9)
                               .t8("Acme")
                               .t32("{\"k\":1}")
                               .i32(31)
                               .i32(2)
                               .t8(kSales)
                               .t32("")
                               .bytes();
  byteStream in(body);
  const CompanyInformationReply r = Bodies::readCompanyInformation(in);
  EXPECT_EQ(r.result, 0);
  ASSERT_EQ(r.companies.size(), 2u);
  EXPECT_EQ(r.companies[0].orgid, 25);
  EXPECT_EQ(r.companies[0].version, 9);
  EXPECT_EQ(r.companies[0].shortName, "Acme");
  EXPECT_EQ(r.companies[0].ex, "{\"k\":1}");
  EXPECT_EQ(r.companies[1].orgid, 31);
  EXPECT_EQ(r.companies[1].shortName, kSales);
  EXPECT_EQ(r.companies[1].ex, "");
}

Wire syncHead(int count) {
  // The sync page head holds the result, orgid, version, a double lastdate, an Int32-counted ex
  // text, an Int32 total of 300 and the record count byte.
  return std::move(Wire().i8(0).i32(25).i32(9).f64(45123.25).t32("page").i32(300).i8(count));
}

TEST(EnterpriseDirectoryReplyTest, DepartmentSyncPageTakesOrderAndSubDepartmentsFromJson) {
  // Each department record adds an etype byte after the user count. Its extras are JSON, from
  // which "order" and "deptcount" are taken.
  const plat::Bytes body = syncHead(4)
                               .t8("").t8("D1").t8("HQ").i32(12).i8(1)
                               .t32(R"({"order":7,"deptcount":3})")
                               .t8("D1").t8("D2").t8("B").i32(0).i8(2)
                               .t32(R"({"order":"12"})")
                               .t8("D1").t8("D3").t8("C").i32(0).i8(3)
                               .t32("")
                               .t8("D1").t8("D4").t8("E").i32(0).i8(1)
                               .t32("not json")
                               .bytes();
  byteStream in(body);
  const DepartmentSyncPageReply r = Bodies::readDepartmentSyncPage(in);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.orgid, 25);
  EXPECT_EQ(r.version, 9);
  EXPECT_EQ(r.lastdate, 45123.25);
  EXPECT_EQ(r.ex, "page");
  EXPECT_EQ(r.count, 300);
  ASSERT_EQ(r.departments.size(), 4u);
  EXPECT_EQ(r.departments[0].no, "D1");
  EXPECT_EQ(r.departments[0].name, "HQ");
  EXPECT_EQ(r.departments[0].userCount, 12);
  EXPECT_EQ(r.departments[0].etype, 1);
  // ex holds the "order" value as text, whether it came as a number or as a text.
  EXPECT_EQ(r.departments[0].ex, "7");
  EXPECT_EQ(r.departments[0].subDepartmentCount, 3);
  EXPECT_EQ(r.departments[1].ex, "12");
  // A missing deptcount key gives 0.
  EXPECT_EQ(r.departments[1].subDepartmentCount, 0);
  EXPECT_EQ(r.departments[1].etype, 2);
  // Empty extras, and unparsable ones below, give ex "0", whereas member extras without an order
  // give "".
  EXPECT_EQ(r.departments[2].ex, "0");
  EXPECT_EQ(r.departments[3].ex, "0");
  EXPECT_EQ(r.departments[3].parentNo, "D1");
}

TEST(EnterpriseDirectoryReplyTest, ASyncPageWithANegativeCountKeepsItsHead) {
  // 0x90 reads as a negative count, so the trailing bytes are not read as a record, while the head
  // fields stay.
  const plat::Bytes body = syncHead(0x90).t8("").t8("D1").bytes();
  byteStream in(body);
  const DepartmentSyncPageReply r = Bodies::readDepartmentSyncPage(in);
  EXPECT_TRUE(r.departments.empty());
  EXPECT_EQ(r.count, 300);
  EXPECT_EQ(r.lastdate, 45123.25);
}

// Sub-type 15 member extras, by the client's version.
struct MemberExtrasCase {
  const char* name;
  const char* appVersion;
  std::string extras;
  std::vector<std::string> expected;  // ex, address, email, picName, picType, company
};

void PrintTo(const MemberExtrasCase& c, std::ostream* os) { *os << c.name; }

class MemberSyncExtrasTest : public ::testing::TestWithParam<MemberExtrasCase> {};

TEST_P(MemberSyncExtrasTest, FillsTheExtrasFields) {
  const MemberExtrasCase& c = GetParam();
  // A member sync record is jqid, deptNo, userid, name, phone, tel and job, then a usertype byte
  // of 2, an etype byte of 3 and the extras.
  const plat::Bytes body = syncHead(1)
                               .i32(880002)
                               .t8("D1")
                               .t8("u2")
                               .t8("Li")
                               .t8("138")
                               .t8("010")
                               .t8("dev")
                               .i8(2)
                               .i8(3)
                               .t32(c.extras)
                               .bytes();
  byteStream in(body);
  const MemberSyncPageReply r = Bodies::readMemberSyncPage(in, c.appVersion);
  EXPECT_EQ(r.count, 300);
  EXPECT_EQ(r.ex, "page");
  ASSERT_EQ(r.members.size(), 1u);
  const MemberBeanModel& m = r.members[0];
  EXPECT_EQ(m.jqid, 880002);
  EXPECT_EQ(m.deptNo, "D1");
  EXPECT_EQ(m.job, "dev");
  EXPECT_EQ(m.usertype, 2);
  EXPECT_EQ(m.etype, 3);
  // The six extras fields are compared as one list, so each case gives them in the order of the
  // expected member's comment.
  EXPECT_EQ((std::vector<std::string>{m.ex, m.address, m.email, m.picName, m.picType, m.company}),
            c.expected);
}

// order is a number here and comes back as the text "4", while pictype is already a text.
const std::string kExtras =
    R"({"order":4,"address":"1 Road","email":"li@x.cn","picname":"p.jpg","pictype":"1",)"
    R"("company":"Acme"})";

// 5.6.0215 and 5.0.0803 parse the extras as JSON, and missing keys, bad JSON or a non-object give
// empty fields. 5.0.0802 and an empty version keep the raw text in ex. Empty extras give empty
// fields under every version tested.
INSTANTIATE_TEST_SUITE_P(
    Directory, MemberSyncExtrasTest,
    ::testing::Values(
        MemberExtrasCase{"Json", "5.6.0215", kExtras,
                         {"4", "1 Road", "li@x.cn", "p.jpg", "1", "Acme"}},
        MemberExtrasCase{"JsonWithoutSomeKeys", "5.0.0803", R"({"email":"li@x.cn"})",
                         {"", "", "li@x.cn", "", "", ""}},
        MemberExtrasCase{"InvalidJson", "5.6.0215", "{order:", {"", "", "", "", "", ""}},
        MemberExtrasCase{"NotAnObject", "5.6.0215", "[1,2]", {"", "", "", "", "", ""}},
        MemberExtrasCase{"EmptyExtras", "5.6.0215", "", {"", "", "", "", "", ""}},
        MemberExtrasCase{"EmptyExtrasOldVersion", "4.9", "", {"", "", "", "", "", ""}},
        MemberExtrasCase{"OldVersionKeepsTheText", "5.0.0802", kExtras,
                         {kExtras, "", "", "", "", ""}},
        MemberExtrasCase{"UnknownVersionKeepsTheText", "", "7", {"7", "", "", "", "", ""}}),
    jqtest::CaseName());

Wire modifyStaffBody(std::string_view json) {
  // Builds a pushed member change: edit type and orgid, then userid before deptNo, name, phone,
  // tel and job, a usertype byte and Int32-counted JSON. Unlike the list records, it has no jqid.
  return std::move(Wire()
                       .i8(2)
                       .i32(25)
                       .t8("u2")
                       .t8("D1")
                       .t8("Li")
                       .t8("138")
                       .t8("010")
                       .t8("dev")
                       .i8(1)
                       .t32(json));
}

TEST(EnterpriseDirectoryPushTest, ModifiedStaffTakesTheSenderAndReadsTheMemberNumberFirst) {
  byteStream in(modifyStaffBody(
                    R"({"address":"1 Road","email":"li@x.cn","order":6,"company":"Acme",)"
                    R"("picname":"p"})")
                    .bytes());
  // The jqid comes from the second argument, since the push body holds none.
  const ModifyStaffReply r = Bodies::readModifyStaff(in, 880002);
  EXPECT_EQ(r.edittype, 2);
  EXPECT_EQ(r.orgid, 25);
  const MemberBeanModel& m = r.member;
  EXPECT_EQ(m.jqid, 880002);
  EXPECT_EQ(m.userid, "u2");
  EXPECT_EQ(m.deptNo, "D1");
  EXPECT_EQ(m.name, "Li");
  EXPECT_EQ(m.phone, "138");
  EXPECT_EQ(m.tel, "010");
  EXPECT_EQ(m.job, "dev");
  EXPECT_EQ(m.usertype, 1);
  EXPECT_EQ(m.address, "1 Road");
  EXPECT_EQ(m.email, "li@x.cn");
  // As in sync pages, "order" feeds ex.
  EXPECT_EQ(m.ex, "6");
  EXPECT_EQ(m.company, "Acme");
  EXPECT_EQ(m.picName, "");  // a push does not carry the head image
  // Every field, the JSON included, is consumed.
  EXPECT_EQ(in.rest(), 0);
}

TEST(EnterpriseDirectoryPushTest, ModifiedStaffWithoutUsableJsonHasEmptyExtras) {
  // Empty, unparsable and non-object JSON are each tried, and the binary fields are read
  // regardless.
  for (const char* json : {"", "not json", "[\"address\"]"}) {
    SCOPED_TRACE(json);
    byteStream in(modifyStaffBody(json).bytes());
    const ModifyStaffReply r = Bodies::readModifyStaff(in, 880002);
    EXPECT_EQ(r.member.name, "Li");
    EXPECT_EQ(r.member.address, "");
    EXPECT_EQ(r.member.email, "");
    EXPECT_EQ(r.member.ex, "");
    EXPECT_EQ(r.member.company, "");
  }
}

struct DepartmentChangeCase {
  const char* name;
  std::string json;
  DepartmentChangedReply expected;
};

void PrintTo(const DepartmentChangeCase& c, std::ostream* os) { *os << c.name; }

class DepartmentChangedPushTest : public ::testing::TestWithParam<DepartmentChangeCase> {};

TEST_P(DepartmentChangedPushTest, ReadsTheChangeJson) {
  const DepartmentChangeCase& c = GetParam();
  // A department change push is only the orgid and Int16-counted JSON, with the edit type inside
  // the JSON.
  byteStream in(Wire().i32(25).t16(c.json).bytes());
  const DepartmentChangedReply r = Bodies::readDepartmentChanged(in);
  EXPECT_EQ(r.orgid, c.expected.orgid);
  EXPECT_EQ(r.edittype, c.expected.edittype);
  EXPECT_EQ(r.deptNo, c.expected.deptNo);
  EXPECT_EQ(r.parentNo, c.expected.parentNo);
  EXPECT_EQ(r.name, c.expected.name);
  EXPECT_EQ(r.order, c.expected.order);
}

// Numbers sent as texts become ints, and a numeric deptno becomes text. Any JSON failure keeps the
// orgid and leaves every other field at 0 or "".
INSTANTIATE_TEST_SUITE_P(
    Directory, DepartmentChangedPushTest,
    ::testing::Values(
        DepartmentChangeCase{
            "Valid",
            R"({"edittype":2,"deptno":"D12","parentno":"D1","name":"销售","order":5})",
            {25, 2, "D12", "D1", "销售", 5}},
        DepartmentChangeCase{"NumbersAsTexts",
                             R"({"edittype":"3","deptno":12,"parentno":"","order":"8"})",
                             {25, 3, "12", "", "", 8}},
        DepartmentChangeCase{"Invalid", R"({"edittype":2,)", {25, 0, "", "", "", 0}},
        DepartmentChangeCase{"NotAnObject", R"(["edittype",2])", {25, 0, "", "", "", 0}},
        DepartmentChangeCase{"Empty", "", {25, 0, "", "", "", 0}}),
    jqtest::CaseName());

TEST(EnterpriseDirectoryPushTest, ADepartmentChangeCutShortReadsWhatIsLeft) {
  // The count says 500 but only the 14 JSON bytes follow. The reader takes those bytes and still
  // parses them.
  byteStream in(Wire().i32(25).i16(500).text(R"({"edittype":1})").bytes());
  const DepartmentChangedReply r = Bodies::readDepartmentChanged(in);
  EXPECT_EQ(r.orgid, 25);
  EXPECT_EQ(r.edittype, 1);
  EXPECT_EQ(in.rest(), 0);
}

}  // namespace
}  // namespace jq
