/*
 * Checks EnterpriseSignInBodies. Its two writers put a rest length, the organisation and one
 * 16-bit-counted JSON after the envelope. Its two readers take a result byte, the organisation and
 * a JSON from which the reply fields are pulled. Reader cases cover numbers sent as text and text
 * sent as numbers, missing keys, broken or non-object JSON, invalid UTF-8, list entries that are
 * not objects, and bodies shorter or longer than their counts claim.
 */
#include "link/protocol/EnterpriseSignInBodies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/Bytes.h"
#include "link/byteStream.h"
#include "tests/link/EnterpriseTestSupport.h"
#include "tests/link/WireBytes.h"

namespace jq {
namespace {

using Bodies = EnterpriseSignInBodies;
using jqtest::body;
using jqtest::WireBytes;

using RequestCase = jqtest::RequestBodyCase;

class SignInRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(SignInRequests, WriteTheRestLengthAndBodyAfterTheEnvelope) {
  jqtest::expectWrittenAfterEnvelope(36, GetParam());
}

const char* const kSignIn =
    R"({"guid":"A1","type":1,"longitude":121.5,"latitude":31.2,"hight":4,"remark":"早",)"
    R"("address":"上海"})";
const char* const kHistory =
    R"({"guid":"B2","startdate":"2026-03-01","enddate":"2026-03-31","getjqid":880001})";

// The rest length is the JSON size plus 6: 4 for the organisation and 2 for the JSON's count. An
// empty condition gives 6, and an organisation of -1 is written as it stands.
INSTANTIATE_TEST_SUITE_P(
    Table, SignInRequests,
    ::testing::Values(
        RequestCase{"SignIn", [](byteStream& out) { Bodies::writeSignIn(out, 25, kSignIn); },
                    WireBytes().i32(std::string(kSignIn).size() + 6).i32(25).t16(kSignIn)
                        .bytes()},
        RequestCase{"History",
                    [](byteStream& out) { Bodies::writeGetSignInHistory(out, 25, kHistory); },
                    WireBytes().i32(std::string(kHistory).size() + 6).i32(25).t16(kHistory)
                        .bytes()},
        RequestCase{"EmptyCondition",
                    [](byteStream& out) { Bodies::writeGetSignInHistory(out, -1, ""); },
                    WireBytes().i32(6).i32(-1).t16("").bytes()}),
    jqtest::CaseName());

// isIn is expected from the JSON's "effective" key.
struct SignInCase {
  const char* name;
  int result;
  std::string json;
  std::string guid;
  int32_t type;
  std::string signDate;
  int32_t isIn;
};

class SignInAnswer : public ::testing::TestWithParam<SignInCase> {};

// The Failure row shows that the JSON fields are filled even when the result byte is nonzero.
TEST_P(SignInAnswer, ReadsTheJsonWhateverTheResult) {
  const SignInCase& c = GetParam();
  byteStream in = body(WireBytes().i8(c.result).i32(25).t16(c.json));
  const SignInReply reply = Bodies::readSignIn(in);
  EXPECT_EQ(reply.result, c.result);
  EXPECT_EQ(reply.orgid, 25);
  EXPECT_EQ(reply.guid, c.guid);
  EXPECT_EQ(reply.type, c.type);
  EXPECT_EQ(reply.signDate, c.signDate);
  EXPECT_EQ(reply.isIn, c.isIn);
}

// Numbers where text is expected become decimal text (12 gives "12"), and text where a number is
// expected is parsed ("2" gives 2). Text that is not JSON, JSON that is not an object and an empty
// object all give "" and 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SignInAnswer,
    ::testing::Values(
        SignInCase{"Success", 0,
                   R"({"guid":"A1","type":1,"signdate":"2026-03-15 09:00:00","effective":1})",
                   "A1", 1, "2026-03-15 09:00:00", 1},
        SignInCase{"Failure", 1, R"({"guid":"A1","type":2,"signdate":"","effective":0})", "A1",
                   2, "", 0},
        SignInCase{"NumbersAsTextsAndTextsAsNumbers", 0,
                   R"({"guid":12,"type":"2","signdate":20260315,"effective":"1"})", "12", 2,
                   "20260315", 1},
        SignInCase{"NotJson", 0, "guid=A1", "", 0, "", 0},
        SignInCase{"NotAnObject", 0, R"("A1")", "", 0, "", 0},
        SignInCase{"Missing", 0, "{}", "", 0, "", 0}),
    jqtest::CaseName());

// curcount arrives as text, and the coordinates arrive as text or number. The third entry, an
// array, is dropped, so four entries give three records in their original order.
TEST(SignInReplies, AHistoryKeepsTheOrderOfItsRecords) {
  byteStream in = body(WireBytes().i8(0).i32(25).t16(R"({"allcount":5,"curcount":"2","guid":"B2",
      "data":[{"guid":"r1","type":1,"longitude":121.475,"latitude":"31.23","hight":"4.5",
               "remark":"早","signdate":"2026-03-02 08:59:00","signip":"10.0.0.2",
               "address":"上海","effective":1},
              {"guid":"r2","type":"2","longitude":"121","latitude":31,"remark":"",
               "signip":"","effective":"0"},
              ["not a record"],
              {"guid":"r3"}]})"));
  const SignInHistoryReply reply = Bodies::readSignInHistory(in);
  EXPECT_EQ(reply.result, 0);
  EXPECT_EQ(reply.orgid, 25);
  EXPECT_EQ(reply.allCount, 5);
  EXPECT_EQ(reply.currentCount, 2);
  EXPECT_EQ(reply.guid, "B2");
  ASSERT_EQ(reply.signIns.size(), 3u);

  const SignInBeanModel& r1 = reply.signIns[0];
  EXPECT_EQ(r1.guid, "r1");
  EXPECT_EQ(r1.type, 1);
  EXPECT_DOUBLE_EQ(r1.longitude, 121.475);
  EXPECT_DOUBLE_EQ(r1.latitude, 31.23);
  // height is filled from the JSON key "hight".
  EXPECT_DOUBLE_EQ(r1.height, 4.5);
  EXPECT_EQ(r1.remark, "早");
  EXPECT_EQ(r1.signDate, "2026-03-02 08:59:00");
  EXPECT_EQ(r1.signIp, "10.0.0.2");
  EXPECT_EQ(r1.address, "上海");
  EXPECT_EQ(r1.isIn, 1);

  const SignInBeanModel& r2 = reply.signIns[1];
  EXPECT_EQ(r2.type, 2);
  EXPECT_DOUBLE_EQ(r2.longitude, 121);
  EXPECT_DOUBLE_EQ(r2.latitude, 31);
  EXPECT_EQ(r2.height, 0);
  EXPECT_EQ(r2.remark, "");
  EXPECT_EQ(r2.signIp, "");

  // Without "remark" and "signip" the texts are empty too; other keys give "" and 0.
  const SignInBeanModel& r3 = reply.signIns[2];
  EXPECT_EQ(r3.guid, "r3");
  EXPECT_EQ(r3.remark, "");
  EXPECT_EQ(r3.signIp, "");
  EXPECT_EQ(r3.signDate, "");
  EXPECT_EQ(r3.longitude, 0);
  EXPECT_EQ(r3.isIn, 0);
}

struct EmptyHistoryCase {
  const char* name;
  std::string json;
  int32_t allCount;
  std::string guid;
};

class EmptyHistory : public ::testing::TestWithParam<EmptyHistoryCase> {};

TEST_P(EmptyHistory, GivesAnEmptyList) {
  const EmptyHistoryCase& c = GetParam();
  byteStream in = body(WireBytes().i8(1).i32(25).t16(c.json));
  const SignInHistoryReply reply = Bodies::readSignInHistory(in);
  EXPECT_EQ(reply.result, 1);
  EXPECT_EQ(reply.allCount, c.allCount);
  EXPECT_EQ(reply.guid, c.guid);
  EXPECT_TRUE(reply.signIns.empty());
}

// allcount is kept when data is not an array (3). Text that fails to parse, is not an object or
// holds an invalid UTF-8 byte gives 0 and an empty guid.
INSTANTIATE_TEST_SUITE_P(
    Table, EmptyHistory,
    ::testing::Values(EmptyHistoryCase{"NoData", R"({"allcount":0,"curcount":0,"guid":"B2"})",
                                       0, "B2"},
                      EmptyHistoryCase{"DataNotAList", R"({"allcount":3,"data":{"guid":"r1"}})",
                                       3, ""},
                      EmptyHistoryCase{"NotJson", R"({"allcount":3,"data":[{"guid")", 0, ""},
                      EmptyHistoryCase{"NotAnObject", R"([{"guid":"r1"}])", 0, ""},
                      EmptyHistoryCase{"NotUtf8", "{\"guid\":\"\xfe\"}", 0, ""}),
    jqtest::CaseName());

// After the result byte only 2 bytes remain, too few for the 4-byte organisation, which reads as
// -1. No JSON is found after it, so guid is empty and isIn is 0.
TEST(SignInReplies, AShortAnswerReadsAsTheStreamGivesMissingBytes) {
  byteStream in = body(WireBytes().i8(0).i8(25).i8(0));
  const SignInReply reply = Bodies::readSignIn(in);
  EXPECT_EQ(reply.result, 0);
  EXPECT_EQ(reply.orgid, -1);
  EXPECT_EQ(reply.guid, "");
  EXPECT_EQ(reply.isIn, 0);
}

TEST(SignInReplies, AJsonCountBeyondThePacketReadsWhatIsThere) {
  // The count 0x9000 reads as 36,864 unsigned, far more than the 13 JSON bytes that follow. It is
  // cut to what remains, so the guid is still found.
  byteStream in = body(WireBytes().i8(0).i32(25).i16(0x9000).text(R"({"guid":"A1"})"));
  EXPECT_EQ(Bodies::readSignIn(in).guid, "A1");
}

}  // namespace
}  // namespace jq
