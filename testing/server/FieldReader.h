// FieldReader: strict reading of a client packet's fields for the test server. Unlike the
// client's own readers it never makes up values for missing bytes: a field that does not fit
// in what is left (or a text that is not UTF-8) makes the whole read fail, so a parser can
// try another layout or drop the packet.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Bytes.h"
#include "foundation/Uuid.h"
#include "link/byteStream.h"

namespace jqtest {

class FieldReader {
 public:
  explicit FieldReader(plat::ByteView bytes) : in_(bytes) {}

  int8_t int8();
  int32_t int32();
  double float64();
  plat::UuidBytes uuid();
  // Texts with a count of that width in front.
  std::string text8();
  std::string text16();
  std::string text32();
  plat::Bytes data(int32_t n);

  // Every read so far found its bytes.
  bool ok() const noexcept { return ok_; }
  // ok() and no byte left over.
  bool atEnd() const noexcept { return ok_ && in_.rest() == 0; }

 private:
  bool need(int64_t n);
  std::string text(int64_t n);

  jq::byteStream in_;
  bool ok_ = true;
};

}  // namespace jqtest
