// DepartmentInformationReply: the whole department list of an organisation (enterprise packet
// 87, sub-type 6). On failure only `result` is set.
#pragma once

#include <cstdint>
#include <vector>

#include "link/protocol/DepartmentBeanModel.h"

namespace jq {

struct DepartmentInformationReply {
  int8_t result = 0;  // 0 = success
  int32_t orgid = 0;
  int32_t version = 0;
  std::vector<DepartmentBeanModel> departments;
  // The organisation's total, which may exceed the records of this packet.
  int32_t count = 0;
};

}  // namespace jq
