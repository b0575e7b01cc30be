// Text: UTF-8 text measured and cut as the phone's strings are (in UTF-16 units), and the
// phone's lenient number reading of texts (leading number, else 0; never fails or throws).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Characters as the phone counts them: UTF-16 units. A malformed sequence counts as one unit.
size_t utf16Length(std::string_view text);
// The longest head of `text` of at most `units` UTF-16 units; never splits a character.
std::string utf16Prefix(std::string_view text, size_t units);
// The longest head of `text` of at most `maxBytes` bytes; never splits a character.
std::string utf8Cut(std::string_view text, size_t maxBytes);
bool isValidUtf8(std::string_view text);

// The leading integer after blanks and an optional sign; 0 without one; out of range clamps.
int32_t textIntValue(std::string_view text);
int64_t textIntegerValue(std::string_view text);
// The leading decimal number (with fraction and exponent); 0 without one.
double textDoubleValue(std::string_view text);
// True when, after blanks, a sign and zeros, the text starts with Y, y, T, t or a digit 1-9.
bool textBoolValue(std::string_view text);

// Orders texts with digit runs compared as numbers ("5.10" after "5.9"); -1, 0 or 1.
int numericCompare(std::string_view a, std::string_view b);

}  // namespace plat
