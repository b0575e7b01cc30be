// CRMMembersBeanModel: one customer of the customer directory, as the customer pages (87/34)
// and search results (87/35) carry it. A field a reply does not carry stays "".
#pragma once

#include <string>

namespace jq {

struct CRMMembersBeanModel {
  // "<crmUserid>@<crmOrgid>" in pages; search results have none.
  std::string _crmId;
  std::string crmDeptNo;
  std::string crmName;
  std::string crmUserid;
  std::string crmPhone;
  std::string crmTel;
  std::string crmJob;
  std::string crmJqid;
  std::string crmUsertype;
  std::string crmOrgid;
  // The change kind as text; in pages "1" for a plain (unchanged or added) record.
  std::string crmDeleteFlag;
  // The display order.
  std::string crmEx;
  std::string crmGetmemberDate;
  std::string crmAddress;
  std::string crmEmail;
  std::string crmCompany;
  std::string crmPicName;
  std::string crmPicType;
};

}  // namespace jq
