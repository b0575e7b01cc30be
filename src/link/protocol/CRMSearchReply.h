// CRMSearchReply: the customers a customer search found (enterprise packet 87, sub-type 35).
// The JSON is read whatever the result.
#pragma once

#include <cstdint>
#include <vector>

#include "link/protocol/CRMMembersBeanModel.h"

namespace jq {

struct CRMSearchReply {
  int8_t result = 0;  // 0 = success
  int32_t orgid = 0;
  int32_t allCount = 0;
  int32_t currentCount = 0;
  std::vector<CRMMembersBeanModel> members;
};

}  // namespace jq
