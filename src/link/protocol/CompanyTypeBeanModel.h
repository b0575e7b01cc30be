// CompanyTypeBeanModel: one organisation type that the registration form offers, as the
// organisation-type reply lists them.
#pragma once

#include <cstdint>
#include <string>

namespace jq {

struct CompanyTypeBeanModel {
  int32_t companyTypeID = 0;
  std::string companyTypeName;
  std::string ex;

  bool operator==(const CompanyTypeBeanModel&) const = default;
};

}  // namespace jq
