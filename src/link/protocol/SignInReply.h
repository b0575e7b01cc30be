// SignInReply: the server's answer to an attendance sign-in or sign-out (enterprise packet 87,
// sub-type 36). The JSON is read whatever the result.
#pragma once

#include <cstdint>
#include <string>

namespace jq {

struct SignInReply {
  int8_t result = 0;  // 0 = success
  int32_t orgid = 0;
  std::string guid;
  int32_t type = 0;
  std::string signDate;
  // "effective": whether the sign-in counts for attendance.
  int32_t isIn = 0;
};

}  // namespace jq
