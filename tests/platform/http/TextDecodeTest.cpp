/*
 * Checks that decode reads bytes in the named character set. The cases are UTF-8 and GB18030 text,
 * a four-byte GB18030 sequence, empty input, an invalid UTF-8 byte that is replaced rather than
 * failing the whole input, and an unknown charset name, which gives nullopt.
 */
#include "http/TextDecode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace plat::text {
namespace {

TEST(TextDecodeTest, ReadsTheNamedCharacterSet) {
  struct Case {
    std::string charset;
    std::string bytes;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"UTF-8", "jq 中文", "jq 中文"},
      {"GB18030", "jq \xD6\xD0\xCE\xC4", "jq 中文"},
      // Four-byte sequences reach beyond the two-byte tables: U+20000.
      {"GB18030", "\x95\x32\x82\x36", "\xF0\xA0\x80\x80"},
      {"UTF-8", "", ""},
      {"UTF-8", "a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"no-such-charset", "abc", std::nullopt},
  };
  // The trace labels each case by charset and raw bytes, so a failing case is named.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charset + " " + c.bytes);
    EXPECT_EQ(decode(asBytes(c.bytes), c.charset), c.text);
  }
}

}  // namespace
}  // namespace plat::text
