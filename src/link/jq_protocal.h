// jq_protocal: what every protocol object answers: its packet type and a parser that claims a
// received packet. parse() returns 0 when the packet is not of its type, a positive number when
// it consumed it; the network core offers each packet in registration order until one does.
#pragma once

#include <cstdint>

namespace jq {

class jq_protocal {
 public:
  virtual ~jq_protocal() = default;

  virtual int type() const = 0;
  [[nodiscard]] virtual int parse(const uint8_t* data, int32_t length) = 0;

 protected:
  // The type byte is read unsigned, so types above 127 (200, 255) still match.
  static bool isOfType(const uint8_t* data, int32_t length, int type) noexcept {
    return data != nullptr && length >= 1 && data[0] == type;
  }
};

}  // namespace jq
