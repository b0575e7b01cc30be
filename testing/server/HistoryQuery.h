// HistoryQuery: a client's request for message history (packet 87, sub-type 29 for one-to-one
// conversations, 30 for rooms) with its JSON condition read out: where to start, how many,
// from which date, and the peer (0: every conversation).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Bytes.h"

namespace jqtest {

struct HistoryQuery {
  int32_t sender = 0;
  int8_t subType = 0;
  int32_t orgid = 0;
  // False when the condition is not a JSON object; the rest then keeps its defaults.
  bool conditionRead = false;
  int32_t start = 0;
  // 0 or less: no limit.
  int32_t count = 0;
  // "yyyy-MM-dd HH:mm:ss"; empty: from the first message on.
  std::string startdate;
  // "tojqid" of a one-to-one request, "roomid" of a room request.
  int32_t peer = 0;

  // nullopt for any packet but a history request, and for one cut short.
  [[nodiscard]] static std::optional<HistoryQuery> parse(plat::ByteView packet);
};

}  // namespace jqtest
