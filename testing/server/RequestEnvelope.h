// RequestEnvelope: the head every packet 87 from a client carries: type, sender, sub-type
// and the rest length, which the test server reads past (each sub-type counts it its own way,
// so the fields themselves say where the packet ends).
#pragma once

#include <cstdint>

#include "testing/server/FieldReader.h"

namespace jqtest {

struct RequestEnvelope {
  static constexpr int8_t kEnterprise = 87;

  int32_t sender = 0;
  int8_t subType = 0;

  // Reads the head; false when it is cut short, not a packet 87 or of another sub-type.
  [[nodiscard]] bool read(FieldReader& in, int8_t expectedSubType);
};

}  // namespace jqtest
