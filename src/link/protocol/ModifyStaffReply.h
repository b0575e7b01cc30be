// ModifyStaffReply: the server's push of a changed member (enterprise packet 87, sub-type 16).
// The record goes to the listener and is not kept.
#pragma once

#include <cstdint>

#include "link/protocol/MemberBeanModel.h"

namespace jq {

struct ModifyStaffReply {
  int8_t edittype = 0;
  int32_t orgid = 0;
  MemberBeanModel member;
};

}  // namespace jq
