/*
 * Checks byteStream, a growable little-endian buffer with a cursor. Write calls store at the
 * cursor and advance it, read calls take bytes and advance, and get calls peek without moving.
 * Short reads give -1 or empty data yet still move the cursor. Strings decode as UTF-8 into an
 * optional result, and length-prefixed texts read their count as unsigned and cut it to the bytes
 * left. Growth, zero-filling of gaps, removeFirst and the 32-bit cursor limit are checked too.
 */
#include "link/byteStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/SystemLog.h"

namespace jq {
namespace {

using plat::Bytes;

TEST(ByteStream, WritesLittleEndianFieldsAndReadsThemBack) {
  byteStream s;
  s.writeInt8(-2);
  s.writeInt16(0x1234);
  s.writeInt32(-559038737);  // 0xDEADBEEF
  s.writeInt64(0x0102030405060708);
  s.writeDouble(1.5);
  s.writeData(Bytes{0xAA, 0xBB});
  EXPECT_EQ(s.writeString("ok"), 2);

  // Every number is stored low byte first, and writeData and writeString add their bytes with no
  // count in front.
  const Bytes expected = {0xFE, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0x08, 0x07, 0x06, 0x05,
                          0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8,
                          0x3F, 0xAA, 0xBB, 'o',  'k'};
  EXPECT_EQ(s.toBytes(), expected);
  EXPECT_EQ(s.cur(), s.length());

  s.setCur(0);
  EXPECT_EQ(s.readInt8(), -2);
  EXPECT_EQ(s.readInt16(), 0x1234);
  EXPECT_EQ(s.readInt32(), -559038737);
  EXPECT_EQ(s.readInt64(), 0x0102030405060708);
  EXPECT_EQ(s.readDouble(), 1.5);
  EXPECT_EQ(s.readData(2), (Bytes{0xAA, 0xBB}));
  EXPECT_EQ(s.readString(2), "ok");
  EXPECT_EQ(s.rest(), 0);
}

TEST(ByteStream, ShortReadsGiveMinusOneAndStillMoveTheCursor) {
  const Bytes two = {0x01, 0x02};
  byteStream s(two);
  // Only two bytes remain, so readInt32 gives -1 but still advances by four, leaving rest at -2;
  // later reads keep moving past the end.
  EXPECT_EQ(s.readInt32(), -1);
  EXPECT_EQ(s.cur(), 4);
  EXPECT_EQ(s.rest(), -2);
  EXPECT_EQ(s.readInt8(), -1);
  EXPECT_EQ(s.cur(), 5);
}

TEST(ByteStream, EveryPeekOfAnEmptyStreamIsShort) {
  byteStream s(nullptr, 0);
  EXPECT_EQ(s.capacity(), 0);
  EXPECT_EQ(s.getInt8(), -1);
  EXPECT_EQ(s.getInt16(), -1);
  EXPECT_EQ(s.getInt32(), -1);
  EXPECT_EQ(s.getInt64(), -1);
  // Unlike the integer peeks, a short getDouble gives 2 to the 64th rather than -1.
  EXPECT_EQ(s.getDouble(), 18446744073709551616.0);
  uint8_t buffer[4];
  EXPECT_EQ(s.getData(buffer, 4), 0);
  EXPECT_EQ(s.readData(4), Bytes());
  EXPECT_EQ(s.readString(4), "");
}

TEST(ByteStream, DoubleWithSevenBytesLeftIsTwoToTheSixtyFourth) {
  const Bytes seven(7, 0);
  byteStream s(seven);
  // Seven bytes are one short of a double, so the short value comes back, and as a peek it leaves
  // the cursor at 0.
  EXPECT_EQ(s.getDouble(), std::ldexp(1.0, 64));
  EXPECT_EQ(s.cur(), 0);
}

TEST(ByteStream, Int8IsSignedAndReadUInt8IsNot) {
  const Bytes bytes = {0xFF, 0x80, 0xFF, 0x80};
  byteStream s(bytes);
  EXPECT_EQ(s.readInt8(), -1);
  EXPECT_EQ(s.readInt8(), -128);
  // The same bytes read as unsigned give 255 and 128.
  EXPECT_EQ(s.readUInt8(), 255);
  EXPECT_EQ(s.readUInt8(), 128);
}

struct ReadStringCase {
  const char* name;
  Bytes bytes;
  int32_t count;
  std::optional<std::string> text;
  int32_t cursorAfter;
};

void PrintTo(const ReadStringCase& c, std::ostream* out) { *out << c.name; }

class ReadString : public testing::TestWithParam<ReadStringCase> {};

TEST_P(ReadString, CutsDecodesAndMoves) {
  const auto& c = GetParam();
  byteStream s(c.bytes);
  // A negative count gives "0" without moving. A count past the end is cut to the rest, and a zero
  // byte ends the text though every counted byte is consumed. Invalid or cut UTF-8 gives nullopt
  // but still consumes.
  EXPECT_EQ(s.readString(c.count), c.text);
  EXPECT_EQ(s.cur(), c.cursorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadString,
    testing::Values(
        ReadStringCase{"NegativeGivesZeroText", {'a', 'b'}, -1, "0", 0},
        ReadStringCase{"LongerThanTheRestGivesTheRest", {'a', 'b', 'c'}, 10, "abc", 3},
        ReadStringCase{"EndsAtZeroByteButConsumesAll", {'a', 'b', 0, 'c', 'd'}, 5, "ab", 5},
        ReadStringCase{"Utf8", {0xE4, 0xB8, 0xAD}, 3, "\xE4\xB8\xAD", 3},
        ReadStringCase{"InvalidUtf8GivesNoText", {'a', 0xC3, 0x28}, 3, std::nullopt, 3},
        ReadStringCase{"CutCharacterGivesNoText", {0xE4, 0xB8, 0xAD}, 2, std::nullopt, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteStream, GetStringPeeksAndLogs) {
  plat::SystemLogCapture log;
  const Bytes bytes = {'h', 'i', '!'};
  byteStream s(bytes);
  EXPECT_EQ(s.getString(2), "hi");
  EXPECT_EQ(s.cur(), 0);
  // getString also writes one line to the system log.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"protocal_bytestream"});
}

TEST(ByteStream, WriteStringCountsUtf8BytesAndWritesNothingForEmptyText) {
  byteStream s;
  // Empty text writes nothing and returns 0; "中" is three UTF-8 bytes, so the length and cursor
  // both reach 3.
  EXPECT_EQ(s.writeString(""), 0);
  EXPECT_EQ(s.length(), 0);
  EXPECT_EQ(s.writeString("中"), 3);
  EXPECT_EQ(s.length(), 3);
  EXPECT_EQ(s.cur(), 3);
}

TEST(ByteStream, ReadDataCutsToTheRestAndRefusesNegativeCounts) {
  const Bytes bytes = {1, 2, 3};
  byteStream s(bytes);
  // A negative count gives nullopt and leaves the cursor. The buffer form returns how many bytes
  // it copied: 1, then 0 at the end.
  EXPECT_EQ(s.readData(-1), std::nullopt);
  EXPECT_EQ(s.cur(), 0);
  EXPECT_EQ(s.readData(2), (Bytes{1, 2}));
  uint8_t buffer[8] = {};
  EXPECT_EQ(s.readData(buffer, 8), 1);
  EXPECT_EQ(buffer[0], 3);
  EXPECT_EQ(s.readData(buffer, 8), 0);
  EXPECT_EQ(s.cur(), 3);
}

TEST(ByteStream, GrowsToNeedPlus512) {
  byteStream s;
  // Writing 4 bytes at 510 needs 514, so the room grows to 514 + 512 = 1026.
  EXPECT_EQ(s.capacity(), 512);
  s.setCur(510);
  s.writeInt32(7);
  EXPECT_EQ(s.capacity(), 1026);
  EXPECT_EQ(s.length(), 514);

  auto copy = byteStream::bsWithByte(Bytes{1, 2, 3});
  // bsWithByte sizes the block to its bytes exactly; one more byte needs 4 and grows the room to 4
  // + 512 = 516.
  EXPECT_EQ(copy->capacity(), 3);
  copy->setCur(3);
  copy->writeInt8(4);
  EXPECT_EQ(copy->capacity(), 516);
  EXPECT_EQ(copy->toBytes(), (Bytes{1, 2, 3, 4}));
}

TEST(ByteStream, WritePastTheEndZeroFillsTheGap) {
  byteStream s;
  s.writeString("stale bytes");
  // clear keeps the 512-byte room, but writing at 5 afterwards shows zeros before the value, not
  // the old text.
  s.clear();
  EXPECT_EQ(s.capacity(), 512);
  s.setCur(5);
  s.writeInt16(0x0807);
  EXPECT_EQ(s.toBytes(), (Bytes{0, 0, 0, 0, 0, 0x07, 0x08}));

  // Also when the gap crosses a growth of the block.
  auto small = byteStream::bsWithCapcity(2);
  small->writeInt16(-1);
  // Writing at 600 grows the 2-byte block; bytes 2 to 599 come out zero, and the earlier 0xFF pair
  // survives.
  small->setCur(600);
  small->setInt8(1);
  const Bytes grown = small->toBytes();
  ASSERT_EQ(grown.size(), 601u);
  EXPECT_EQ(grown[1], 0xFF);
  for (size_t i = 2; i < 600; ++i) ASSERT_EQ(grown[i], 0) << i;
  // setInt8 writes without moving the cursor.
  EXPECT_EQ(small->cur(), 600);
}

TEST(ByteStream, RemoveFirst) {
  const Bytes bytes = {1, 2, 3, 4, 5};
  byteStream s(bytes);
  s.setCur(3);
  // Removing more than the length changes nothing. Removing n moves the cursor back by n, but
  // never below 0 (3 to 1, then 1 to 0).
  s.removeFirst(6);
  EXPECT_EQ(s.toBytes(), bytes);
  EXPECT_EQ(s.cur(), 3);

  s.removeFirst(2);
  EXPECT_EQ(s.toBytes(), (Bytes{3, 4, 5}));
  EXPECT_EQ(s.cur(), 1);
  s.removeFirst(2);
  EXPECT_EQ(s.cur(), 0);

  s.setCur(1);
  s.removeFirst(s.length());
  EXPECT_EQ(s.length(), 0);
  EXPECT_EQ(s.cur(), 0);
}

struct LengthTextCase {
  const char* name;
  int width;
  Bytes bytes;
  std::string text;
  int32_t cursorAfter;
};

void PrintTo(const LengthTextCase& c, std::ostream* out) { *out << c.name; }

class LengthText : public testing::TestWithParam<LengthTextCase> {};

TEST_P(LengthText, CountIsUnsignedAndCutToTheBytesLeft) {
  const auto& c = GetParam();
  byteStream s(c.bytes);
  // The width chooses a count of 1, 2 or 4 bytes.
  const auto text = c.width == 1   ? s.readInt8LengthString()
                    : c.width == 2 ? s.readInt16LengthString()
                                   : s.readInt32LengthString();
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(s.cur(), c.cursorAfter);
}

Bytes withCount(Bytes count, const std::string& text) {
  count.insert(count.end(), text.begin(), text.end());
  return count;
}

// Counts are unsigned, so 200 in one byte and 0x9C40 = 40000 in two read as lengths. A count past
// the end, or all ones, takes the rest. A count cut short itself gives empty text with the cursor
// past it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LengthText,
    testing::Values(
        LengthTextCase{"Int8Of200Bytes", 1, withCount({200}, std::string(200, 'x')),
                       std::string(200, 'x'), 201},
        LengthTextCase{"Int16Of40000Bytes", 2, withCount({0x40, 0x9C}, std::string(40000, 'y')),
                       std::string(40000, 'y'), 40002},
        LengthTextCase{"Int32Small", 4, withCount({2, 0, 0, 0}, "abc"), "ab", 6},
        LengthTextCase{"CountBeyondTheBytesLeft", 1, withCount({9}, "abc"), "abc", 4},
        LengthTextCase{"Int32AllOnesTakesTheRest", 4, withCount({0xFF, 0xFF, 0xFF, 0xFF}, "ab"),
                       "ab", 6},
        LengthTextCase{"CountCutShort", 2, {5}, "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteStream, LengthTextsRoundTripAndLongOnesAreCutAtACharacter) {
  const std::string han = "中";  // three bytes
  std::string long300;
  for (int i = 0; i < 100; ++i) long300 += han;

  byteStream out;
  EXPECT_EQ(out.writeInt8LengthString(std::string(200, 'a')), 200);
  // 300 bytes cannot fit a one-byte count, so the text is cut to 255, which is 85 whole three-byte
  // characters. The 32-bit form keeps all 300.
  EXPECT_EQ(out.writeInt8LengthString(long300), 255);
  EXPECT_EQ(out.writeInt16LengthString("ok"), 2);
  EXPECT_EQ(out.writeInt32LengthString(long300), 300);

  // A second stream over out's bytes reads the four texts back in order and ends exactly at the
  // end.
  byteStream in(out.bytes());
  EXPECT_EQ(in.readInt8LengthString(), std::string(200, 'a'));
  EXPECT_EQ(in.readInt8LengthString(), long300.substr(0, 255));  // 85 whole characters
  EXPECT_EQ(in.readInt16LengthString(), "ok");
  EXPECT_EQ(in.readInt32LengthString(), long300);
  EXPECT_EQ(in.rest(), 0);
}

TEST(ByteStream, CursorStaysWithinThe32BitRange) {
  byteStream s;
  // A negative cursor is raised to 0.
  s.setCur(-7);
  EXPECT_EQ(s.cur(), 0);
  s.setCur(std::numeric_limits<int32_t>::max() - 1);
  // At INT32_MAX - 1 the eight-byte read is short and gives -1, and the cursor stops at INT32_MAX
  // instead of wrapping.
  EXPECT_EQ(s.readInt64(), -1);
  EXPECT_EQ(s.cur(), std::numeric_limits<int32_t>::max());
  // A write there would go past the 32-bit range, so it throws length_error and the stream stays
  // empty.
  EXPECT_THROW(s.writeInt8(1), std::length_error);
  EXPECT_EQ(s.length(), 0);
}

}  // namespace
}  // namespace jq
