// DepartmentChangedReply: the server's push of a changed department (enterprise packet 87,
// sub-type 21), taken from its change JSON. Keys the JSON lacks read as "" or 0.
#pragma once

#include <cstdint>
#include <string>

namespace jq {

struct DepartmentChangedReply {
  int32_t orgid = 0;
  int32_t edittype = 0;
  std::string deptNo;
  std::string parentNo;
  std::string name;
  int32_t order = 0;
};

}  // namespace jq
