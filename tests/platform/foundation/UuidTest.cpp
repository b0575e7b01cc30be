/*
 * Tests uuid parsing, formatting and generation. uuidParse accepts only the 36-character dashed
 * hexadecimal form, in either case, and returns the 16 bytes in text order. It also works on a
 * view with no terminator. uuidFormatUpper writes upper case. uuidGenerate produces distinct
 * upper-case version-4 texts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/Uuid.h"

namespace plat {
namespace {

// The bytes of the sample text used below, in the same order.
constexpr UuidBytes kSample{0x0F, 0x8F, 0xAD, 0x5B, 0xD9, 0xCB, 0x46, 0x9F,
                            0xA1, 0x65, 0x70, 0x86, 0x77, 0x28, 0x95, 0x0E};

TEST(Uuid, ParsesEitherCaseInTextOrder) {
  for (const char* text : {"0F8FAD5B-D9CB-469F-A165-70867728950E", "0f8fad5b-d9cb-469f-a165-70867728950e"}) {
    const auto bytes = uuidParse(text);
    ASSERT_TRUE(bytes) << text;
    EXPECT_EQ(*bytes, kSample);
  }
}

TEST(Uuid, RejectsAnythingButTheCanonicalForm) {
  const std::string rejected[] = {
      "",
      "0F8FAD5B-D9CB-469F-A165-70867728950",    // 35 characters
      "0F8FAD5B-D9CB-469F-A165-70867728950E0",  // 37 characters
      "0F8FAD5BD9CB-469F-A165-70867728950E0",   // dash missing
      "0F8FAD5B-D9CB-469F-A165-70867728950G",   // not hexadecimal
      "{F8FAD5B-D9CB-469F-A165-70867728950E",
      std::string("0F8FAD5B-D9CB-469F-A165-70867728950\0", 36),
  };
  // The last case is 36 characters long but ends in a NUL, which is not hexadecimal.
  for (const std::string& text : rejected) EXPECT_FALSE(uuidParse(text)) << text;
}

TEST(Uuid, ParsesAViewWithoutItsTerminator) {
  const std::string text = "0f8fad5b-d9cb-469f-a165-70867728950e and more";
  // The view covers exactly 36 characters and is followed by more text, so parsing must stop at
  // the view's end.
  EXPECT_EQ(uuidParse(std::string_view(text).substr(0, 36)), kSample);
}

TEST(Uuid, FormatsUpperCase) {
  EXPECT_EQ(uuidFormatUpper(kSample), "0F8FAD5B-D9CB-469F-A165-70867728950E");
  EXPECT_EQ(uuidFormatUpper(UuidBytes{}), "00000000-0000-0000-0000-000000000000");
}

TEST(Uuid, GeneratesDistinctRandomVersion4Texts) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string text = uuidGenerate();
    const auto bytes = uuidParse(text);
    ASSERT_TRUE(bytes) << text;
    EXPECT_EQ(uuidFormatUpper(*bytes), text);  // upper case already
    // The high nibble of byte 6 is the version, and it must be 4.
    EXPECT_EQ((*bytes)[6] >> 4, 4) << text;
    seen.insert(text);
  }
  // 100 generations must give 100 different texts.
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace plat
