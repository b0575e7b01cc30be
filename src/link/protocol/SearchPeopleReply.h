// SearchPeopleReply: the answer to a people search of the organisation (enterprise packet 87,
// sub-type 27).
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace jq {

struct SearchPeopleReply {
  int32_t orgid = 0;
  // "allcount" of the answer.
  int32_t peopleCount = 0;
  // "userlist": the found people as JSON objects; empty when the answer has no list.
  nlohmann::ordered_json peopleList = nlohmann::ordered_json::array();
};

}  // namespace jq
