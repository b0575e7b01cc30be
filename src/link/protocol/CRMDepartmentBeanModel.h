// CRMDepartmentBeanModel: one customer group of the customer directory, as the group pages of
// the enterprise packet (87, sub-type 33) carry it. A key the page leaves out stays "" or 0.
#pragma once

#include <cstdint>
#include <string>

namespace jq {

struct CRMDepartmentBeanModel {
  std::string crmName;
  std::string crmNo;
  std::string crmParentNo;
  std::string crmOrgid;
  // "<crmNo>@<crmOrgid>": the key under which the customer store keeps the group.
  std::string _crmId;
  // The display order.
  std::string crmEx;
  // The change kind as text; "1" for a plain (unchanged or added) record.
  std::string crmDeleteFlag;
  std::string crmGetDepartmentDate;
  int32_t crmDepartSort = 0;
  int32_t crmUserCount = 0;
  int32_t crmSubDepartmentCount = 0;
};

}  // namespace jq
