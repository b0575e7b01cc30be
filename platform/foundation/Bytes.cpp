/*
 * Formats bytes as the phone prints a data object.
 */
#include "foundation/Bytes.h"

namespace plat {

std::string platformDescription(ByteView bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  constexpr size_t kGroup = 4;
  std::string text = "<";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % kGroup == 0) text += ' ';
    // High nibble first: 0x3c gives "3c"; a space goes before every fourth byte after the first.
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0f];
  }
  text += '>';
  return text;
}

}  // namespace plat
