// HistoryPages: the answer to a history request as the JSON pages the test server sends, from
// the messages it relayed. One-to-one: the asker's messages (with the peer, when one is
// named) sent at or after the start date, newest first, from "start" on and at most "count"
// of them, cut into pages of a few rows so that several-page answers happen. Rooms: the
// server relays no room messages, so their answer is one empty page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "testing/server/HistoryQuery.h"
#include "testing/server/RelayedMessage.h"

namespace jqtest {

class HistoryPages {
 public:
  // Each page {"result", "allcount", "count", "msg"}; never none. A condition that is not
  // JSON gets result 1 and no rows.
  static std::vector<std::string> make(const HistoryQuery& query, int32_t asker,
                                       const std::vector<RelayedMessage>& messages, size_t rowsPerPage);
};

}  // namespace jqtest
