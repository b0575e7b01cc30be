/*
 * Frames the organisation-and-JSON request body and unpacks the Int16-length JSON of replies.
 * Values are taken through the plat helpers, so a missing or ill-typed key gives "" or 0 instead
 * of failing.
 */
#include "link/protocol/EnterpriseJsonBody.h"

#include <optional>

#include "foundation/Json.h"
#include "link/protocol/EnterpriseRestLength.h"

namespace jq {

void EnterpriseJsonBody::write(byteStream& out, int32_t orgid, std::string_view json) {
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  out.writeInt16LengthString(json);
  rest.close();
}

nlohmann::ordered_json EnterpriseJsonBody::read(byteStream& in) {
  const std::optional<std::string> text = in.readInt16LengthString();
  // A text the stream cannot give, as in a short packet, reads as an empty object, like text that
  // does not parse.
  if (!text) return nlohmann::ordered_json::object();
  return plat::parseObject(*text).value_or(nlohmann::ordered_json::object());
}

nlohmann::ordered_json EnterpriseJsonBody::list(const nlohmann::ordered_json& object,
                                                const char* key) {
  const nlohmann::ordered_json* value = plat::jsonMember(object, key);
  // A key holding an object or a scalar also gives an empty list; a real array is returned as a
  // copy.
  if (value == nullptr || !value->is_array()) return nlohmann::ordered_json::array();
  return *value;
}

std::string EnterpriseJsonBody::text(const nlohmann::ordered_json& object, const char* key) {
  return plat::textForm(plat::jsonMember(object, key));
}

int32_t EnterpriseJsonBody::integer(const nlohmann::ordered_json& object, const char* key) {
  return plat::intValue(plat::jsonMember(object, key));
}

double EnterpriseJsonBody::number(const nlohmann::ordered_json& object, const char* key) {
  return plat::doubleValue(plat::jsonMember(object, key));
}

}  // namespace jq
