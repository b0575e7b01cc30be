// ReceiptRequest: a client's receipt for a message it received (packet 87, sub-type 18): the
// organisation, the message's author it goes back to, the receipt type and the message UUID.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/Bytes.h"
#include "foundation/Uuid.h"

namespace jqtest {

struct ReceiptRequest {
  static constexpr int8_t kSubType = 18;

  int32_t sender = 0;
  int32_t orgid = 0;
  int32_t to = 0;
  int8_t type = 0;
  // All zero when the client left the UUID out.
  plat::UuidBytes uuid{};

  [[nodiscard]] static std::optional<ReceiptRequest> parse(plat::ByteView packet);
};

}  // namespace jqtest
