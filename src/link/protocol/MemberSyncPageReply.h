// MemberSyncPageReply: one member page of a directory sync (enterprise packet 87, sub-type 15),
// with the same head as a department page. On failure only `result` is set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/protocol/MemberBeanModel.h"

namespace jq {

struct MemberSyncPageReply {
  int8_t result = 0;  // 0 = success
  int32_t orgid = 0;
  int32_t version = 0;
  std::vector<MemberBeanModel> members;
  // The server's change date, sent back in the next sync request.
  double lastdate = 0;
  std::string ex;
  // Records of the whole sync, over all pages.
  int32_t count = 0;
};

}  // namespace jq
