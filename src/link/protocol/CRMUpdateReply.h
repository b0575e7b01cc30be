// CRMUpdateReply: the answer to a change of customer groups or customers (enterprise packet
// 87, sub-types 31 and 32). The JSON is read whatever the result.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace jq {

struct CRMUpdateReply {
  int8_t result = 0;  // 0 = success
  int32_t orgid = 0;
  // "id": the operation id the request carried.
  int32_t operationId = 0;
  // "editdate".
  std::string getDate;
  // "data": the changed records as JSON objects; empty when the answer has no list.
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
};

}  // namespace jq
