// DirectoryUpdateReply: the answer to a department or member edit, single or batch
// (enterprise packet 87, sub-types 4, 5, 10 and 11). On failure only `result` is set.
#pragma once

#include <cstdint>

namespace jq {

struct DirectoryUpdateReply {
  int8_t result = 0;  // 0 = success
  int32_t orgid = 0;
  int32_t version = 0;
};

}  // namespace jq
