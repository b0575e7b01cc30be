// SignInBeanModel: one attendance sign-in or sign-out of the history the enterprise packet
// (87, sub-type 38) delivers. A key the record leaves out stays "" or 0.
#pragma once

#include <cstdint>
#include <string>

namespace jq {

struct SignInBeanModel {
  std::string guid;
  // Sign-in or sign-out.
  int32_t type = 0;
  double longitude = 0;
  double latitude = 0;
  double height = 0;
  std::string remark;
  std::string signDate;
  std::string signIp;
  std::string address;
  // Whether the sign-in counts for attendance.
  int32_t isIn = 0;
};

}  // namespace jq
