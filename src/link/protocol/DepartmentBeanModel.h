// DepartmentBeanModel: one department of the organisation directory, as the department lists,
// sync pages and batch uploads of the enterprise packet (87) carry it.
#pragma once

#include <cstdint>
#include <string>

namespace jq {

struct DepartmentBeanModel {
  std::string name;
  std::string no;
  std::string parentNo;
  int32_t userCount = 0;
  // The change kind of a sync record.
  int32_t etype = 0;
  // In sync pages the display order, as decimal text.
  std::string ex;
  int32_t subDepartmentCount = 0;
};

}  // namespace jq
