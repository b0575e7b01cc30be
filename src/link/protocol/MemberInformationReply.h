// MemberInformationReply: the members of one department (enterprise packet 87, sub-type 7).
// On failure only `result` is set.
#pragma once

#include <cstdint>
#include <vector>

#include "link/protocol/MemberBeanModel.h"

namespace jq {

struct MemberInformationReply {
  int8_t result = 0;  // 0 = success
  int32_t orgid = 0;
  int32_t version = 0;
  std::vector<MemberBeanModel> members;
};

}  // namespace jq
