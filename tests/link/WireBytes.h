// WireBytes: little-endian packet bytes spelled out field by field, for tests that give the
// exact bytes of a request or feed a reply body (including garbled counts) to a reader.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "foundation/Bytes.h"

namespace jqtest {

class WireBytes {
 public:
  WireBytes& i8(int v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  WireBytes& i16(int v) { return raw(static_cast<int16_t>(v)); }
  WireBytes& i32(int64_t v) { return raw(static_cast<int32_t>(v)); }
  WireBytes& f64(double v) { return raw(v); }
  WireBytes& text(std::string_view t) {
    bytes_.insert(bytes_.end(), t.begin(), t.end());
    return *this;
  }
  WireBytes& t8(std::string_view t) { return i8(static_cast<int>(t.size())).text(t); }
  WireBytes& t16(std::string_view t) { return i16(static_cast<int>(t.size())).text(t); }
  WireBytes& t32(std::string_view t) { return i32(static_cast<int64_t>(t.size())).text(t); }
  WireBytes& append(const plat::Bytes& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  const plat::Bytes& bytes() const { return bytes_; }

 private:
  template <class T>
  WireBytes& raw(T v) {
    uint8_t b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    bytes_.insert(bytes_.end(), b, b + sizeof v);
    return *this;
  }
  plat::Bytes bytes_;
};

}  // namespace jqtest
