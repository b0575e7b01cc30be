// SignInHistoryReply: one answer of a sign-in history query (enterprise packet 87, sub-type
// 38); a long period may come in several. The JSON is read whatever the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/protocol/SignInBeanModel.h"

namespace jq {

struct SignInHistoryReply {
  int8_t result = 0;  // 0 = success
  int32_t orgid = 0;
  int32_t allCount = 0;
  // "curcount": the records of this answer as the server counts them.
  int32_t currentCount = 0;
  // The query's guid, echoed.
  std::string guid;
  // In the order of "data".
  std::vector<SignInBeanModel> signIns;
};

}  // namespace jq
