/*
 * Converts bytes in a named character set to UTF-8 with ICU's one-shot ucnv_convert, called twice
 * so the string gets exactly the size it needs.
 */
#include "http/TextDecode.h"

#include <unicode/ucnv.h>

#include <string>

namespace plat::text {

std::optional<std::string> decode(ByteView bytes, std::string_view charset) {
  const std::string from(charset);
  const char* source = reinterpret_cast<const char*>(bytes.data());
  const auto length = static_cast<int32_t>(bytes.size());
  // The first call measures, the second converts.
  UErrorCode status = U_ZERO_ERROR;
  const int32_t needed = ucnv_convert("UTF-8", from.c_str(), nullptr, 0, source, length, &status);
  // With no room for output, ICU reports U_BUFFER_OVERFLOW_ERROR for any non-empty text; that is
  // the expected answer of the measuring call, so only other failures end here.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::nullopt;
  std::string text(static_cast<size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  ucnv_convert("UTF-8", from.c_str(), text.data(), needed, source, length, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return text;
}

}  // namespace plat::text
