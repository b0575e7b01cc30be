// CRMMemberPageReply: one page of customers of a customer-directory fetch (enterprise packet
// 87, sub-type 34, also answering 33). The JSON is read whatever the result.
#pragma once

#include <cstdint>
#include <vector>

#include "link/protocol/CRMMembersBeanModel.h"

namespace jq {

struct CRMMemberPageReply {
  int8_t result = 0;  // 0 = success
  int32_t orgid = 0;
  int32_t allCount = 0;
  int32_t currentCount = 0;
  // The request's last date, shared by all pages of one fetch.
  double getDate = 0;
  std::vector<CRMMembersBeanModel> members;
};

}  // namespace jq
