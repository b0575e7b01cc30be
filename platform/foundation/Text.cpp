/*
 * Steps through UTF-8 with ICU's U8_NEXT to measure and cut text by UTF-16 units or bytes, and
 * reads numbers leniently: integers accumulate on the negative side so the most negative value
 * fits, and doubles go through from_chars with a separate check of which way a range error failed.
 * numericCompare walks both texts together, comparing digit runs as numbers.
 */
#include "foundation/Text.h"

#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace plat {
namespace {

// Walks `text` one character at a time; a malformed sequence is one step of one unit.
template <class Visit>
void forEachCharacter(std::string_view text, Visit visit) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t offset = 0;
  while (offset < length) {
    const int32_t start = offset;
    UChar32 c;
    // U8_NEXT moves offset past the character, at least one byte, and sets c negative when the
    // sequence is malformed.
    U8_NEXT(bytes, offset, length, c);
    // A code point above 0xFFFF needs a surrogate pair: a 4-byte emoji counts 2, a 2-byte é counts
    // 1, a malformed byte 1.
    const size_t units = (c > 0xFFFF) ? 2 : 1;
    if (!visit(static_cast<size_t>(start), static_cast<size_t>(offset), units, c >= 0)) return;
  }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return text.substr(i);
}

template <class Int>
Int leadingInteger(std::string_view text) {
  text = skipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Accumulate towards the negative side, which holds one more value than the positive one.
  Int value = 0;
  for (char c : text) {
    if (!isDigit(c)) break;
    const Int digit = c - '0';
    // Exact check that value * 10 - digit stays at or above min: for int32, value -214748364
    // reaches min with digit 8 but clamps on 9.
    if (value < (std::numeric_limits<Int>::min() + digit) / 10) {
      return negative ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
    }
    value = value * 10 - digit;
  }
  if (negative) return value;
  // Only min lacks a positive counterpart, so "+2147483648" clamps to max while "-2147483648"
  // returns min.
  return value == std::numeric_limits<Int>::min() ? std::numeric_limits<Int>::max() : -value;
}

std::string_view digitRun(std::string_view text, size_t& i) {
  const size_t start = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  std::string_view run = text.substr(start, i - start);
  while (run.size() > 1 && run[0] == '0') run.remove_prefix(1);
  return run;
}

// For a decimal number too far from 1 for a double: whether it is too large (else too small).
bool overflows(std::string_view number) {
  // magnitude counts integer digits after leading zeros, or minus the leading zeros of the
  // fraction; the value is too large when exponent + magnitude > 0: "1e400" gives 400 > -1, true,
  // and "0.001e-400" gives -400 > 2, false.
  size_t i = 0;
  long magnitude = 0;
  while (i < number.size() && number[i] == '0') ++i;
  for (; i < number.size() && isDigit(number[i]); ++i) ++magnitude;
  if (i < number.size() && number[i] == '.') {
    ++i;
    if (magnitude == 0) {
      for (; i < number.size() && number[i] == '0'; ++i) --magnitude;
    }
    while (i < number.size() && isDigit(number[i])) ++i;
  }
  long exponent = 0;
  if (i + 1 < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    size_t start = i + 1;
    if (number[start] == '+') ++start;
    const auto result = std::from_chars(number.data() + start, number.data() + number.size(), exponent);
    if (result.ec == std::errc::result_out_of_range) return number[start] != '-';
  }
  // The digit count is bounded by the text, so only its negation is safe to compute.
  return exponent > -magnitude;
}

int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

size_t utf16Length(std::string_view text) {
  size_t total = 0;
  forEachCharacter(text, [&](size_t, size_t, size_t units, bool) {
    total += units;
    return true;
  });
  return total;
}

std::string utf16Prefix(std::string_view text, size_t units) {
  size_t used = 0;
  size_t end = 0;
  forEachCharacter(text, [&](size_t, size_t next, size_t width, bool) {
    // Stops before a character that would pass the limit, so with units 1 a text starting with a
    // surrogate pair gives an empty result.
    if (used + width > units) return false;
    used += width;
    end = next;
    return true;
  });
  return std::string(text.substr(0, end));
}

std::string utf8Cut(std::string_view text, size_t maxBytes) {
  // A text that fits is returned whole, malformed or not; otherwise "aé" with maxBytes 2 gives
  // "a", as é ends at byte 3.
  if (text.size() <= maxBytes) return std::string(text);
  size_t end = 0;
  forEachCharacter(text, [&](size_t, size_t next, size_t, bool) {
    if (next > maxBytes) return false;
    end = next;
    return true;
  });
  return std::string(text.substr(0, end));
}

bool isValidUtf8(std::string_view text) {
  bool valid = true;
  forEachCharacter(text, [&](size_t, size_t, size_t, bool wellFormed) {
    valid = wellFormed;
    return valid;
  });
  return valid;
}

int32_t textIntValue(std::string_view text) { return leadingInteger<int32_t>(text); }

int64_t textIntegerValue(std::string_view text) { return leadingInteger<int64_t>(text); }

double textDoubleValue(std::string_view text) {
  text = skipBlanks(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Only decimal forms: from_chars alone would also take "inf" and "nan".
  const bool startsNumber =
      !text.empty() && (isDigit(text[0]) || (text[0] == '.' && text.size() > 1 && isDigit(text[1])));
  // So ".5" reads 0.5 while ".", "e5" and "inf" read 0.
  if (!startsNumber) return 0;
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars leaves value unchanged on a range error, so the direction is set here.
  if (result.ec == std::errc::result_out_of_range) {
    value = overflows(text) ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

bool textBoolValue(std::string_view text) {
  text = skipBlanks(text);
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  while (!text.empty() && text[0] == '0') text.remove_prefix(1);
  if (text.empty()) return false;
  const char c = text[0];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

int numericCompare(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      const std::string_view x = digitRun(a, i);
      const std::string_view y = digitRun(b, j);
      // The longer run after leading zeros is the larger number; equal lengths compare digit by
      // digit, so "5.10" follows "5.9".
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int order = x.compare(y); order != 0) return sign(order);
      continue;
    }
    const auto x = static_cast<unsigned char>(a[i++]);
    const auto y = static_cast<unsigned char>(b[j++]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace plat
