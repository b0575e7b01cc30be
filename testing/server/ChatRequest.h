// ChatRequest: a one-to-one chat message as a client sends it (packet 87, sub-type 20): the
// organisation, the addressee, the message UUID, text, content type, the extra block as it
// travels and the sending device's list text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bytes.h"
#include "foundation/Uuid.h"

namespace jqtest {

struct ChatRequest {
  static constexpr int8_t kSubType = 20;

  int32_t sender = 0;
  int32_t orgid = 0;
  int32_t to = 0;
  // All zero when the client could not write the UUID and left its 16 bytes out.
  plat::UuidBytes uuid{};
  std::string text;
  int8_t msgtype = 0;
  // The bytes after the block length: per item an Int32 count and the item's bytes.
  plat::Bytes extraBlock;
  std::string uuidList;

  // nullopt for another packet and for one whose fields do not fill it exactly.
  [[nodiscard]] static std::optional<ChatRequest> parse(plat::ByteView packet);
  // The extra items as texts, read the way the receiving client reads them.
  std::vector<std::string> extras() const;
};

}  // namespace jqtest
