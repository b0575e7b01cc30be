// TextDecode: bytes in a named character set turned into UTF-8 text through ICU's converters
// (answers of servers that write UTF-8 or GB 18030).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/Bytes.h"

namespace plat::text {

// `bytes` read in `charset` ("UTF-8", "GB18030", any name ICU knows); malformed sequences
// become U+FFFD. nullopt when ICU knows no such character set.
[[nodiscard]] std::optional<std::string> decode(ByteView bytes, std::string_view charset);

}  // namespace plat::text
