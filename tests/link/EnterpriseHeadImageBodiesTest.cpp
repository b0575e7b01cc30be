/*
 * Checks the bytes EnterpriseHeadImageBodies writes for head-image requests and the values its
 * readers take from answer bodies. Request rows go through a shared helper that compares what
 * follows the envelope. Answer bodies are built with WireBytes and read back. The readers are
 * pushed through short, empty, negative and oversized counts, unknown list types and JSON that is
 * broken or has the wrong shape.
 */
#include "link/protocol/EnterpriseHeadImageBodies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/Bytes.h"
#include "link/byteStream.h"
#include "tests/link/EnterpriseTestSupport.h"
#include "tests/link/WireBytes.h"

namespace jq {
namespace {

using Bodies = EnterpriseHeadImageBodies;
using jqtest::body;
using jqtest::WireBytes;

using RequestCase = jqtest::RequestBodyCase;

// Every row shares the envelope argument 22 and differs only in the writer it calls and the bytes
// it expects.
class HeadImageRequests : public ::testing::TestWithParam<RequestCase> {};

TEST_P(HeadImageRequests, WriteTheRestLengthAndBodyAfterTheEnvelope) {
  jqtest::expectWrittenAfterEnvelope(22, GetParam());
}

const plat::Bytes kImage = {0xFF, 0xD8, 0x00, 0xD9};

INSTANTIATE_TEST_SUITE_P(
    Table, HeadImageRequests,
    ::testing::Values(
        RequestCase{"SetImage",
                    [](byteStream& out) {
                      // The rest length is 4 + 4 + 1 + 4 for the four values before the image, 4
                      // for the image count and 4 for the image bytes, which gives 21.
                      Bodies::writeSetHeadImage(out, 25, 0x01020304, 1, 7, kImage);
                    },
                    WireBytes().i32(4 + 17).i32(25).i32(0x01020304).i8(1).i32(7).i32(4)
                        .i8(0xFF).i8(0xD8).i8(0x00).i8(0xD9).bytes()},
        RequestCase{"SetEmptyImage",
                    [](byteStream& out) { Bodies::writeSetHeadImage(out, 25, 9, 0, 0, {}); },
                    WireBytes().i32(17).i32(25).i32(9).i8(0).i32(0).i32(0).bytes()},
        RequestCase{"GetImageAsTheCacheDoes",
                    [](byteStream& out) { Bodies::writeGetHeadImage(out, 25, 9, 0, 0, ""); },
                    WireBytes().i32(17).i32(25).i32(9).i8(0).i32(0).t32("").bytes()},
        RequestCase{"GetImageWithExtra",
                    [](byteStream& out) { Bodies::writeGetHeadImage(out, 25, 9, -1, -2, "ex"); },
                    WireBytes().i32(2 + 17).i32(25).i32(9).i8(-1).i32(-2).t32("ex").bytes()},
        // The server takes a rest length that leaves out the JSON's two count bytes.
        RequestCase{"ChangeListCountsTwoLess",
                    [](byteStream& out) {
                      // Worked: 25 JSON bytes, plus 4 for the 25 and 1 for the type byte, give 30.
                      // Counting the JSON's two count bytes would give 32. The search row below
                      // does count them: 13 + 4 + 2 = 19.
                      Bodies::writeGetHeadImageChangeList(out, 25, 1,
                                                          R"({"lastdate":"2026-03-01"})");
                    },
                    WireBytes().i32(25 + 5).i32(25).i8(1)
                        .t16(R"({"lastdate":"2026-03-01"})").bytes()},
        RequestCase{"ChangeListWithoutCondition",
                    [](byteStream& out) { Bodies::writeGetHeadImageChangeList(out, 25, 0, ""); },
                    WireBytes().i32(5).i32(25).i8(0).t16("").bytes()},
        RequestCase{"SearchPeople",
                    [](byteStream& out) { Bodies::writeSearchPeople(out, 25, R"({"key":"王"})"); },
                    WireBytes().i32(13 + 6).i32(25).t16(R"({"key":"王"})").bytes()}),
    jqtest::CaseName());

// The JSON has to be cut at a character boundary within the 16-bit count's 65,535 limit. The rest
// length has to follow the cut text, not the original of about 70,000 bytes.
TEST(HeadImageRequest, ARestLengthCountsTheJsonAsCutToItsCount) {
  std::string json = R"({"lastdate":")";  // 13 bytes, then 3-byte characters
  while (json.size() < 70000) json += "日";
  byteStream out;
  Bodies::writeGetHeadImageChangeList(out, 25, 1, json);
  // Rewinds to the start so the body just written can be read back field by field.
  out.setCur(0);
  const int32_t rest = out.readInt32();
  (void)out.readInt32();
  (void)out.readInt8();
  // The most whole characters that fit 65,535 bytes: 13 + 3 * 21,840.
  EXPECT_EQ(out.readInt16LengthString(), json.substr(0, 65533));
  // 65,533 JSON bytes plus 4 + 1 for the two values before it, again leaving out the JSON's two
  // count bytes.
  EXPECT_EQ(rest, 65533 + 5);
}

// The leading 25 is consumed and lands in no checked field. The remaining values map in order to
// getjqid, type, packid, result and version.
TEST(HeadImageReplies, TheStoreAnswerSkipsTheOrganisation) {
  byteStream in = body(WireBytes().i32(25).i32(880002).i8(1).i32(7).i8(0).i32(12));
  const HeadImageSetReply reply = Bodies::readHeadImageSet(in);
  EXPECT_EQ(reply.getjqid, 880002);
  EXPECT_EQ(reply.type, 1);
  EXPECT_EQ(reply.packid, 7);
  EXPECT_EQ(reply.result, 0);
  EXPECT_EQ(reply.version, 12);
}

TEST(HeadImageReplies, AStoreFailureIsPassedOnAsTheServerSentIt) {
  byteStream in = body(WireBytes().i32(25).i32(880002).i8(0).i32(0).i8(3).i32(0));
  EXPECT_EQ(Bodies::readHeadImageSet(in).result, 3);
}

// Only the first three values are present. packid, result and version all read as -1 once the
// stream runs out, whether the field is 4 bytes wide or 1.
TEST(HeadImageReplies, AShortStoreAnswerReadsTheMissingFieldsAsMinusOne) {
  byteStream in = body(WireBytes().i32(25).i32(880002).i8(1));
  const HeadImageSetReply reply = Bodies::readHeadImageSet(in);
  EXPECT_EQ(reply.getjqid, 880002);
  EXPECT_EQ(reply.type, 1);
  EXPECT_EQ(reply.packid, -1);
  EXPECT_EQ(reply.result, -1);
  EXPECT_EQ(reply.version, -1);
}

// image holds the count and the trailing bytes as they appear on the wire. expected holds the
// bytes the reader should return.
struct ImageCase {
  const char* name;
  WireBytes image;  // the count and what follows it
  plat::Bytes expected;
};

class HeadImageAnswer : public ::testing::TestWithParam<ImageCase> {};

TEST_P(HeadImageAnswer, ReadsTheImageWithinThePacket) {
  const ImageCase& c = GetParam();
  // Before the image come the 25, the jqid, a type byte, a 4-byte value and the version 4, which
  // is the order readHeadImage consumes them in.
  WireBytes wire = WireBytes().i32(25).i32(880002).i8(0).i32(0).i32(4);
  for (const uint8_t b : c.image.bytes()) wire.i8(b);
  byteStream in = body(wire);
  const HeadImageReply reply = Bodies::readHeadImage(in);
  EXPECT_EQ(reply.orgid, 25);
  EXPECT_EQ(reply.getjqid, 880002);
  EXPECT_EQ(reply.version, 4);
  EXPECT_EQ(reply.image, c.expected);
}

// A count larger than what is left keeps only the bytes present (1000 gives the 2 that follow). A
// negative count gives an empty image even with bytes after it, and so does a body that ends
// before the count.
INSTANTIATE_TEST_SUITE_P(
    Table, HeadImageAnswer,
    ::testing::Values(
        ImageCase{"Whole", WireBytes().i32(3).i8(1).i8(0).i8(3), {1, 0, 3}},
        ImageCase{"Empty", WireBytes().i32(0), {}},
        ImageCase{"CountBeyondThePacketIsCut", WireBytes().i32(1000).i8(1).i8(2), {1, 2}},
        ImageCase{"NegativeCountGivesNoImage", WireBytes().i32(-2).i8(1).i8(2), {}},
        ImageCase{"NoCount", WireBytes(), {}}),
    jqtest::CaseName());

// count is the value the reply should report, even where the body holds fewer jqids than it
// claims.
struct ListCase {
  const char* name;
  WireBytes afterOrgid;  // type, count, then the rest
  int8_t type;
  int32_t count;
  std::vector<std::string> jqids;
  std::string lastdate;
};

class HeadImageChangeList : public ::testing::TestWithParam<ListCase> {};

TEST_P(HeadImageChangeList, ReadsByType) {
  const ListCase& c = GetParam();
  WireBytes wire = WireBytes().i32(25);
  for (const uint8_t b : c.afterOrgid.bytes()) wire.i8(b);
  byteStream in = body(wire);
  const HeadImageChangeListReply reply = Bodies::readHeadImageChangeList(in);
  EXPECT_EQ(reply.orgid, 25);
  EXPECT_EQ(reply.type, c.type);
  EXPECT_EQ(reply.count, c.count);
  EXPECT_EQ(reply.jqidList, c.jqids);
  EXPECT_EQ(reply.lastdate, c.lastdate);
}

const char* const kDate = R"({"lastdate":"2026-03-14 08:00:00"})";

// Type 0 reads count 4-byte numbers as decimal text and stops. Type 1 then reads a 16-bit-counted
// JSON whose lastdate, text or number, becomes text. Type 2 reads nothing past the count. A zero
// or negative count skips the JSON. A count beyond the packet reads the whole numbers present (2
// of 1,000,000,000), a trailing partial number is dropped, and a missing count reads as -1.
INSTANTIATE_TEST_SUITE_P(
    Table, HeadImageChangeList,
    ::testing::Values(
        ListCase{"NumbersOnly", WireBytes().i8(0).i32(2).i32(880002).i32(-5), 0, 2,
                 {"880002", "-5"}, ""},
        ListCase{"NumbersOnlyNeverReadsJson",
                 WireBytes().i8(0).i32(1).i32(880002).t16(kDate), 0, 1, {"880002"}, ""},
        ListCase{"NumbersAndDate", WireBytes().i8(1).i32(2).i32(7).i32(8).t16(kDate), 1, 2,
                 {"7", "8"}, "2026-03-14 08:00:00"},
        ListCase{"DateGivenAsNumber",
                 WireBytes().i8(1).i32(1).i32(7).t16(R"({"lastdate":20260314})"), 1, 1, {"7"},
                 "20260314"},
        ListCase{"EmptyDatedListReadsNoJson", WireBytes().i8(1).i32(0).t16(kDate), 1, 0, {},
                 ""},
        ListCase{"NegativeDatedCountReadsNothing", WireBytes().i8(1).i32(-1).i32(7).t16(kDate),
                 1, -1, {}, ""},
        ListCase{"DateNotJson", WireBytes().i8(1).i32(1).i32(7).t16("lastdate"), 1, 1, {"7"},
                 ""},
        ListCase{"DateNotAnObject", WireBytes().i8(1).i32(1).i32(7).t16(R"(["x"])"), 1, 1,
                 {"7"}, ""},
        ListCase{"OtherTypeReadsNothing", WireBytes().i8(2).i32(1).i32(7).t16(kDate), 2, 1, {},
                 ""},
        ListCase{"NegativeCount", WireBytes().i8(0).i32(-3).i32(7), 0, -3, {}, ""},
        ListCase{"CountBeyondThePacket", WireBytes().i8(0).i32(1000000000).i32(7).i32(8), 0,
                 1000000000, {"7", "8"}, ""},
        ListCase{"HalfANumberLeft", WireBytes().i8(0).i32(2).i32(7).i8(1).i8(2), 0, 2, {"7"},
                 ""},
        ListCase{"NoCount", WireBytes().i8(0), 0, -1, {}, ""}),
    jqtest::CaseName());

TEST(HeadImageReplies, AJsonCountBeyondThePacketReadsWhatIsThere) {
  // The count is read unsigned (0x8001 is not negative) and cut to the bytes left.
  byteStream in = body(WireBytes().i32(25).i8(1).i32(1).i32(7).i16(0x8001).text(kDate));
  EXPECT_EQ(Bodies::readHeadImageChangeList(in).lastdate, "2026-03-14 08:00:00");
}

struct SearchCase {
  const char* name;
  std::string json;
  int32_t peopleCount;
  nlohmann::ordered_json peopleList;
};

class SearchPeopleAnswer : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchPeopleAnswer, ReadsTheCountAndTheList) {
  const SearchCase& c = GetParam();
  byteStream in = body(WireBytes().i32(25).t16(c.json));
  const SearchPeopleReply reply = Bodies::readSearchPeople(in);
  EXPECT_EQ(reply.orgid, 25);
  EXPECT_EQ(reply.peopleCount, c.peopleCount);
  EXPECT_EQ(reply.peopleList, c.peopleList);
}

// allcount may be a number or numeric text. userlist is kept only when it is an array. Text that
// fails to parse, is not an object or is not valid UTF-8 gives 0 and an empty array.
INSTANTIATE_TEST_SUITE_P(
    Table, SearchPeopleAnswer,
    ::testing::Values(
        SearchCase{"Found", R"({"allcount":2,"userlist":[{"jqid":7,"name":"王"},{"jqid":8}]})",
                   2, nlohmann::ordered_json::parse(R"([{"jqid":7,"name":"王"},{"jqid":8}])")},
        SearchCase{"CountAsText", R"({"allcount":"3","userlist":[]})", 3,
                   nlohmann::ordered_json::array()},
        SearchCase{"NoList", R"({"allcount":0})", 0, nlohmann::ordered_json::array()},
        SearchCase{"ListNotAList", R"({"allcount":1,"userlist":{"jqid":7}})", 1,
                   nlohmann::ordered_json::array()},
        SearchCase{"NotJson", R"({"allcount":1,)", 0, nlohmann::ordered_json::array()},
        SearchCase{"NotAnObject", "[1,2]", 0, nlohmann::ordered_json::array()},
        SearchCase{"NotUtf8", "{\"allcount\":\xff}", 0, nlohmann::ordered_json::array()}),
    jqtest::CaseName());

}  // namespace
}  // namespace jq
