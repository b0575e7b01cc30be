/*
 * Each read checks its width with need before it touches the stream. Once a read fails, every
 * later read returns zero or empty without consuming bytes. Texts with a count in front read the
 * count first and then pass it to text, which checks it against what is left.
 */
#include "testing/server/FieldReader.h"

#include <string_view>

#include "foundation/Text.h"

namespace jqtest {

bool FieldReader::need(int64_t n) {
  // The failure is sticky: ok_ is never set back to true, so a later read that fits still reports
  // failure.
  if (n < 0 || n > in_.rest()) ok_ = false;
  return ok_;
}

int8_t FieldReader::int8() { return need(1) ? in_.readInt8() : 0; }

int32_t FieldReader::int32() { return need(4) ? in_.readInt32() : 0; }

double FieldReader::float64() { return need(8) ? in_.readDouble() : 0.0; }

plat::UuidBytes FieldReader::uuid() {
  plat::UuidBytes bytes{};
  if (need(16)) in_.readData(bytes.data(), 16);
  return bytes;
}

std::string FieldReader::text(int64_t n) {
  if (!need(n)) return {};
  const auto read = in_.readData(static_cast<int32_t>(n));
  std::string text = read ? std::string(read->begin(), read->end()) : std::string();
  // Bytes that are not valid UTF-8 fail the whole reader, even though they were already consumed.
  if (!read || !plat::isValidUtf8(text)) {
    ok_ = false;
    return {};
  }
  return text;
}

// text8 and text16 read unsigned counts. text32 reads a signed count, so a negative one fails in
// need.
std::string FieldReader::text8() { return need(1) ? text(in_.readUInt8()) : std::string(); }

std::string FieldReader::text16() { return need(2) ? text(in_.readUInt16()) : std::string(); }

std::string FieldReader::text32() { return need(4) ? text(in_.readInt32()) : std::string(); }

plat::Bytes FieldReader::data(int32_t n) {
  if (!need(n)) return {};
  return in_.readData(n).value_or(plat::Bytes());
}

}  // namespace jqtest
