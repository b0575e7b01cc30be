/*
 * Tests the JSON helpers built on nlohmann ordered_json. parseObject accepts only a complete,
 * valid-UTF-8 text whose top level is an object, and keeps its key order. writeCompact writes
 * without spaces or escapes and replaces bad UTF-8. intValue, doubleValue and textForm read any
 * value, or a missing member, with lenient conversions.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "foundation/Json.h"

namespace plat {
namespace {

using Json = nlohmann::ordered_json;

TEST(Json, ParseObjectAcceptsOnlyAnObject) {
  struct Case {
    std::string text;
    bool object;
  };
  const Case cases[] = {
      {R"({"a":1})", true},
      {R"(  {"a":{"b":[1,2]}} )", true},
      {"{}", true},
      {"[1,2]", false},
      {"42", false},
      {R"("text")", false},
      {"null", false},
      {"", false},
      {"{", false},
      {R"({"a":1} trailing)", false},
      {"{\"a\":\"\xFF\"}", false},
  };
  // Surrounding whitespace is allowed. Trailing text, a top level that is not an object, and an
  // invalid UTF-8 byte all give nothing.
  for (const Case& c : cases) EXPECT_EQ(parseObject(c.text).has_value(), c.object) << c.text;
}

TEST(Json, ParseObjectKeepsTheKeyOrderOfTheText) {
  const auto object = parseObject(R"({"zeta":1,"alpha":2,"mid":3})");
  ASSERT_TRUE(object);
  EXPECT_EQ(writeCompact(*object), R"({"zeta":1,"alpha":2,"mid":3})");
}

TEST(Json, ParseObjectSurvivesDeepNesting) {
  // 100000 nested arrays inside one member must parse, rather than hit a depth limit or crash.
  const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_TRUE(parseObject(deep));
}

TEST(Json, WriteCompactIsDeterministicAndUnescaped) {
  Json device;
  device["uuid"] = "0F8FAD5B-D9CB-469F-A165-70867728950E";
  device["platform"] = "iPhone";
  device["version"] = "5.6.0215";
  device["name"] = "\xE5\xBC\xA0\xE4\xB8\x89\xE7\x9A\x84 phone";
  device["path"] = "a/b";
  // Keys come out in insertion order, and the slash and the non-ASCII bytes are written as they
  // are.
  EXPECT_EQ(
      writeCompact(device),
      "{\"uuid\":\"0F8FAD5B-D9CB-469F-A165-70867728950E\",\"platform\":\"iPhone\","
      "\"version\":\"5.6.0215\",\"name\":\"\xE5\xBC\xA0\xE4\xB8\x89\xE7\x9A\x84 phone\",\"path\":\"a/b\"}");
}

TEST(Json, WriteCompactReplacesMalformedUtf8InsteadOfThrowing) {
  const Json value = {{"bad", "a\xFFz"}};
  // The invalid byte becomes U+FFFD, EF BF BD in UTF-8, and the rest of the string is kept.
  EXPECT_EQ(writeCompact(value), "{\"bad\":\"a\xEF\xBF\xBDz\"}");
}

TEST(Json, ValueReadersFollowThePhone) {
  struct Case {
    Json value;
    int32_t intValue;
    double doubleValue;
    std::string textForm;
  };
  // 18446744073709551615 keeps only its low 32 bits, all ones, which reads as -1; 4294967297 is
  // 2^32 + 1, which reads as 1. Doubles truncate toward zero and clamp at the int32 limits.
  // Strings read their leading number after any spaces, and 2.0 prints as 2.
  const Case cases[] = {
      {42, 42, 42, "42"},
      {-7, -7, -7, "-7"},
      {Json::parse("18446744073709551615"), -1, 18446744073709551615.0, "18446744073709551615"},
      {3.75, 3, 3.75, "3.75"},
      {-3.75, -3, -3.75, "-3.75"},
      {2.0, 2, 2, "2"},
      {0.1, 0, 0.1, "0.1"},
      {1e300, std::numeric_limits<int32_t>::max(), 1e300, "1e+300"},
      {-1e300, std::numeric_limits<int32_t>::min(), -1e300, "-1e+300"},
      // Larger than 32 bits: the low 32 bits, as the phone's cast of a long number.
      {int64_t{4294967297}, 1, 4294967297.0, "4294967297"},
      {"12a", 12, 12, "12a"},
      {" 39.9", 39, 39.9, " 39.9"},
      {"abc", 0, 0, "abc"},
      {true, 1, 1, "1"},
      {false, 0, 0, "0"},
      {nullptr, 0, 0, ""},
      {Json::array({1, "a"}), 0, 0, R"([1,"a"])"},
      {Json::object({{"k", 1}}), 0, 0, R"({"k":1})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(intValue(&c.value), c.intValue) << c.value.dump();
    EXPECT_DOUBLE_EQ(doubleValue(&c.value), c.doubleValue) << c.value.dump();
    EXPECT_EQ(textForm(&c.value), c.textForm) << c.value.dump();
  }
}

TEST(Json, AbsentMemberReadsAsZeroAndEmpty) {
  const Json object = Json::object();
  const auto found = object.find("missing");
  // A missing member is passed as a null pointer.
  const Json* member = found == object.end() ? nullptr : &*found;
  EXPECT_EQ(intValue(member), 0);
  EXPECT_EQ(doubleValue(member), 0);
  EXPECT_EQ(textForm(member), "");
}

}  // namespace
}  // namespace plat
