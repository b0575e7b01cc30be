// HeadImageChangeListReply: the members whose head image changed since a date (enterprise
// packet 87, sub-type 24).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jq {

struct HeadImageChangeListReply {
  int32_t orgid = 0;
  int8_t type = 0;
  // As the server sent it; `jqidList` holds only the numbers the packet really carries.
  int32_t count = 0;
  // JQ numbers as decimal texts.
  std::vector<std::string> jqidList;
  // The newest change date (type 1 lists only), sent back in the next request; "" when none.
  std::string lastdate;
};

}  // namespace jq
