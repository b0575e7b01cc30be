// CompanyInformationReply: the organisations of the user's account or of a phone number
// (enterprise packet 87, sub-type 8). On failure only `result` is set.
#pragma once

#include <cstdint>
#include <vector>

#include "link/protocol/CompanyBeanModel.h"

namespace jq {

struct CompanyInformationReply {
  int8_t result = 0;  // 0 = success
  std::vector<CompanyBeanModel> companies;
};

}  // namespace jq
