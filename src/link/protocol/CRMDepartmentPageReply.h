// CRMDepartmentPageReply: one page of customer groups of a customer-directory fetch
// (enterprise packet 87, sub-type 33). The listener collects pages until the "count"s reach
// `allCount`. The JSON is read whatever the result.
#pragma once

#include <cstdint>
#include <vector>

#include "link/protocol/CRMDepartmentBeanModel.h"

namespace jq {

struct CRMDepartmentPageReply {
  int8_t result = 0;  // 0 = success
  int32_t orgid = 0;
  int32_t allCount = 0;
  int32_t currentCount = 0;
  // The request's last date, shared by all pages of one fetch.
  double lastDate = 0;
  std::vector<CRMDepartmentBeanModel> departments;
};

}  // namespace jq
