// JsonRequest: the packets 87 whose body is the organisation id and a JSON text (people and
// customer searches, customer edits, sign-ins and their history), and the replies to them:
// result, organisation id, the date of a page where there is one, and the JSON.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "foundation/Bytes.h"
#include "testing/server/FieldReader.h"

namespace jqtest {

struct JsonRequest {
  int32_t orgid = 0;
  // An empty object when the text is not a JSON object.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();

  // The body after the envelope; nullopt when it is cut short.
  [[nodiscard]] static std::optional<JsonRequest> read(FieldReader& in);

  static plat::Bytes reply(int8_t subType, int32_t sender, int8_t result, int32_t orgid,
                           const nlohmann::ordered_json& json);
  static plat::Bytes page(int8_t subType, int32_t sender, int8_t result, int32_t orgid, double date,
                          const nlohmann::ordered_json& json);
};

}  // namespace jqtest
