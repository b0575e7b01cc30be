/*
 * Table-driven tests for the text helpers. The UTF-16 helpers measure and cut UTF-8 input in
 * UTF-16 units, and utf8Cut cuts it by bytes. isValidUtf8 accepts only well-formed UTF-8. The
 * number readers take the leading integer, decimal or boolean value from text. numericCompare
 * orders strings with digit runs compared as numbers. Each case is streamed on failure so the
 * failing input shows in the output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/Text.h"

namespace plat {
namespace {

// "中" is 3 bytes and one UTF-16 unit; "😀" is 4 bytes and a surrogate pair (two units).
const std::string kHan = "\xE4\xB8\xAD";
const std::string kFace = "\xF0\x9F\x98\x80";

TEST(Text, Utf16LengthCountsUnitsAsThePhoneDoes) {
  struct Case {
    std::string text;
    size_t units;
  };
  // For example "a" + kFace + kHan is 1 + 2 + 1 = 4 units. The cut-short three-byte lead
  // "\xE4\xB8" counts as a single unit, not two.
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xC3\xA9", 1},
      {kHan + kHan, 2},
      {kFace, 2},
      {"a" + kFace + kHan, 4},
      {std::string("a\0b", 3), 3},
      // A malformed byte counts as one unit instead of being lost.
      {"a\xFFz", 3},
      {"\xE4\xB8", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(Text, Utf16PrefixNeverSplitsACharacterOrSurrogatePair) {
  struct Case {
    std::string text;
    size_t units;
    std::string prefix;
  };
  // kFace + kFace with 3 units: the first pair takes 2 and the second would need 4, so the prefix
  // stops after one face instead of keeping half a pair.
  const Case cases[] = {
      {"abcdef", 3, "abc"},
      {"abc", 10, "abc"},
      {"abc", 0, ""},
      {kHan + kHan + kHan, 2, kHan + kHan},
      {"a" + kFace, 2, "a"},
      {"a" + kFace, 3, "a" + kFace},
      {kFace + kFace, 3, kFace},
  };
  for (const Case& c : cases) EXPECT_EQ(utf16Prefix(c.text, c.units), c.prefix) << c.text << " " << c.units;
}

TEST(Text, Utf8CutStopsAtACharacterBoundary) {
  struct Case {
    std::string text;
    size_t maxBytes;
    std::string cut;
  };
  // "ab" + kHan is 2 + 3 = 5 bytes, so a limit of 4 drops the whole character. kFace needs 4
  // bytes, so a limit of 3 yields nothing at all.
  const Case cases[] = {
      {"hello", 10, "hello"},        {"hello", 5, "hello"}, {"hello", 3, "hel"}, {"ab" + kHan, 4, "ab"},
      {"ab" + kHan, 5, "ab" + kHan}, {kFace + "x", 3, ""},  {kHan, 0, ""},
  };
  for (const Case& c : cases) {
    const std::string cut = utf8Cut(c.text, c.maxBytes);
    EXPECT_EQ(cut, c.cut) << c.text << " " << c.maxBytes;
    // Whatever the limit, the cut must itself be well-formed UTF-8.
    EXPECT_TRUE(isValidUtf8(cut));
  }
}

TEST(Text, IsValidUtf8RejectsMalformedSequences) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {kHan + kFace, true},
      {std::string("nul\0inside", 10), true},
      {"\xE4\xB8", false},          // cut short
      {"\xC0\xAF", false},          // overlong "/"
      {"\xED\xA0\x80", false},      // a lone surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {"\x80", false},              // stray continuation byte
  };
  // PrintToString escapes the raw bytes so malformed input is readable in the failure message.
  for (const Case& c : cases) EXPECT_EQ(isValidUtf8(c.text), c.valid) << testing::PrintToString(c.text);
}

TEST(Text, IntegerReadingTakesTheLeadingNumber) {
  struct Case {
    std::string text;
    int32_t intValue;
    int64_t integerValue;
  };
  constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  // Each reader saturates at its own type's range. "2147483648" gives kMax32 from the 32-bit
  // reader but the exact value from the 64-bit one. Leading whitespace and one sign are skipped.
  // "- 5" reads 0 because the sign must touch the digits, and "3.9" stops at the dot.
  const Case cases[] = {
      {"12a", 12, 12},
      {" -7x", -7, -7},
      {"\t\n+42", 42, 42},
      {"abc", 0, 0},
      {"", 0, 0},
      {"-", 0, 0},
      {"- 5", 0, 0},
      {"3.9", 3, 3},
      {"007", 7, 7},
      {"2147483647", kMax32, 2147483647},
      {"2147483648", kMax32, 2147483648LL},
      {"-2147483648", kMin32, -2147483648LL},
      {"-2147483649", kMin32, -2147483649LL},
      {"9223372036854775807", kMax32, kMax64},
      {"9223372036854775808", kMax32, kMax64},
      {"-9223372036854775808", kMin32, kMin64},
      {"99999999999999999999999", kMax32, kMax64},
      {"-99999999999999999999999", kMin32, kMin64},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textIntValue(c.text), c.intValue) << c.text;
    EXPECT_EQ(textIntegerValue(c.text), c.integerValue) << c.text;
  }
}

TEST(Text, DoubleReadingTakesTheLeadingDecimalNumber) {
  struct Case {
    std::string text;
    double value;
  };
  // The cases show that only decimal forms are read: "inf" and "nan" give 0, and "0x10" stops
  // after the leading 0. Underflow such as "1e-400" gives 0, and a zero mantissa stays 0 however
  // large its exponent.
  const Case cases[] = {
      {"12.5abc", 12.5},
      {"  -0.25", -0.25},
      {"+3", 3},
      {".5", 0.5},
      {"1e3", 1000},
      {"2.5E-1x", 0.25},
      {"116.397128", 116.397128},
      {"abc", 0},
      {"", 0},
      {".", 0},
      {"inf", 0},
      {"nan", 0},
      {"0x10", 0},
      {"1e-400", 0},
      {"0.000e999", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(textDoubleValue(c.text), c.value) << c.text;
}

// Overflow keeps its sign as infinity even when the exponent itself exceeds int64. For example
// "0.001e+400" is 1e397, still past the double range. A negative exponent that large gives 0.
TEST(Text, DoubleReadingOverflowGivesInfinity) {
  EXPECT_EQ(textDoubleValue("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(textDoubleValue("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(textDoubleValue("0.001e+400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(textDoubleValue(std::string(400, '9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(textDoubleValue("1e9223372036854775807"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(textDoubleValue("1e99999999999999999999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(textDoubleValue("1e-99999999999999999999"), 0.0);
}

TEST(Text, BoolReadingFollowsThePhone) {
  struct Case {
    std::string text;
    bool value;
  };
  // Per the cases, text starting with Y, y, T or t is true. Otherwise the leading integer decides:
  // " +007" is 7 and therefore true, while "-0" and "000" are 0 and therefore false.
  const Case cases[] = {
      {"YES", true}, {"yes", true},   {"true", true}, {"T", true},   {"1", true},
      {"9", true},   {" +007", true}, {"NO", false},  {"no", false}, {"false", false},
      {"0", false},  {"000", false},  {"", false},    {"-0", false}, {"x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(textBoolValue(c.text), c.value) << c.text;
}

TEST(Text, NumericCompareComparesDigitRunsAsNumbers) {
  struct Case {
    std::string a;
    std::string b;
    int order;
  };
  // "5.10" beats "5.9" because 10 > 9. "007" equals "7". Runs longer than any integer type still
  // compare correctly: 23 nines sort below 1 followed by 23 zeros.
  const Case cases[] = {
      {"5.6.0215", "5.0.0802", 1},
      {"5.0.0802", "5.6.0215", -1},
      {"5.10", "5.9", 1},
      {"5.6.0215", "5.6.0215", 0},
      {"5.6", "5.6.1", -1},
      {"file2", "file10", -1},
      {"007", "7", 0},
      {"a", "b", -1},
      {"", "", 0},
      {"", "1", -1},
      {"99999999999999999999999", "100000000000000000000000", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numericCompare(c.a, c.b), c.order) << c.a << " vs " << c.b;
    // Swapping the operands must negate the result.
    EXPECT_EQ(numericCompare(c.b, c.a), -c.order) << c.b << " vs " << c.a;
  }
}

}  // namespace
}  // namespace plat
