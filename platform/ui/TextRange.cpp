#include "ui/TextRange.h"

#include "foundation/Text.h"

namespace plat::ui {
namespace {

// The byte offset of a UTF-16 offset; nothing past the end or inside a character.
std::optional<std::size_t> byteOffset(std::string_view text, std::size_t units) {
  const std::string head = utf16Prefix(text, units);
  if (utf16Length(head) != units) return std::nullopt;
  return head.size();
}

}  // namespace

std::optional<std::string> replacingCharacters(std::string_view text, TextRange range, std::string_view replacement) {
  const auto start = byteOffset(text, range.location);
  if (!start) return std::nullopt;
  const auto length = byteOffset(text.substr(*start), range.length);
  if (!length) return std::nullopt;
  std::string result(text.substr(0, *start));
  result.append(replacement);
  result.append(text.substr(*start + *length));
  return result;
}

}  // namespace plat::ui
