/*
 * Reads the shared body of an orgid and a JSON text, and writes the two reply shapes. Both replies
 * start with writeHead and put the result byte before the orgid. page differs from reply only by
 * the date written between the orgid and the JSON.
 */
#include "testing/server/JsonRequest.h"

#include "foundation/Json.h"
#include "link/byteStream.h"
#include "testing/server/EnterprisePackets.h"

namespace jqtest {

std::optional<JsonRequest> JsonRequest::read(FieldReader& in) {
  JsonRequest request;
  request.orgid = in.int32();
  const std::string text = in.text16();
  // A cut-short body or non-UTF-8 text gives nullopt. Valid text that is not a JSON object keeps
  // the empty default object.
  if (!in.ok()) return std::nullopt;
  if (auto json = plat::parseObject(text)) request.json = std::move(*json);
  return request;
}

plat::Bytes JsonRequest::reply(int8_t subType, int32_t sender, int8_t result, int32_t orgid,
                               const nlohmann::ordered_json& json) {
  jq::byteStream out;
  EnterprisePackets::writeHead(out, sender, subType);
  out.writeInt8(result);
  out.writeInt32(orgid);
  // The compact JSON text goes out with an Int16 count in front.
  out.writeInt16LengthString(plat::writeCompact(json));
  return out.toBytes();
}

plat::Bytes JsonRequest::page(int8_t subType, int32_t sender, int8_t result, int32_t orgid, double date,
                              const nlohmann::ordered_json& json) {
  jq::byteStream out;
  EnterprisePackets::writeHead(out, sender, subType);
  out.writeInt8(result);
  out.writeInt32(orgid);
  out.writeDouble(date);
  out.writeInt16LengthString(plat::writeCompact(json));
  return out.toBytes();
}

}  // namespace jqtest
