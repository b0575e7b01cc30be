/*
 * Reads a history request by trying the one-to-one layout first and the room layout second. Each
 * try uses a fresh FieldReader, so a failed try leaves nothing behind for the next one. A
 * condition that is not a JSON object still yields a query, with conditionRead false.
 */
#include "testing/server/HistoryQuery.h"

#include "foundation/Json.h"
#include "testing/server/EnterprisePackets.h"
#include "testing/server/FieldReader.h"
#include "testing/server/RequestEnvelope.h"

namespace jqtest {
namespace {

// A missing key gives null, where at() would throw.
const nlohmann::ordered_json* member(const nlohmann::ordered_json& object, const char* key) {
  return object.contains(key) ? &object.at(key) : nullptr;
}

std::optional<HistoryQuery> parseAs(plat::ByteView packet, int8_t subType) {
  FieldReader in(packet);
  RequestEnvelope envelope;
  // The envelope is read against the sub-type being tried; a failure here sends parse on to the
  // next layout.
  if (!envelope.read(in, subType)) return std::nullopt;
  HistoryQuery query;
  query.sender = envelope.sender;
  query.subType = subType;
  query.orgid = in.int32();
  const std::string condition = in.text16();
  if (!in.ok()) return std::nullopt;
  const auto json = plat::parseObject(condition);
  // The query returned here still has its default start, count, date and peer.
  if (!json) return query;
  query.conditionRead = true;
  query.start = plat::intValue(member(*json, "start"));
  query.count = plat::intValue(member(*json, "count"));
  query.startdate = plat::textForm(member(*json, "startdate"));
  const bool personal = subType == EnterprisePackets::kPersonalHistory;
  // The one field holds the peer's JQ number or the room id, depending on the sub-type.
  query.peer = plat::intValue(member(*json, personal ? "tojqid" : "roomid"));
  return query;
}

}  // namespace

std::optional<HistoryQuery> HistoryQuery::parse(plat::ByteView packet) {
  if (auto query = parseAs(packet, EnterprisePackets::kPersonalHistory)) return query;
  return parseAs(packet, EnterprisePackets::kGroupHistory);
}

}  // namespace jqtest
