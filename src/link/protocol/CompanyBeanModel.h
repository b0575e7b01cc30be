// CompanyBeanModel: one organisation of the user's account, as the company list of the
// enterprise packet (87, sub-type 8) brings it.
#pragma once

#include <cstdint>
#include <string>

namespace jq {

struct CompanyBeanModel {
  std::string shortName;
  int64_t orgid = 0;
  int64_t version = 0;
  std::string ex;
};

}  // namespace jq
