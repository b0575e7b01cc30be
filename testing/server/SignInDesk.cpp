/*
 * Serves the attendance sub-requests of the enterprise packet. handle() reads the sub-type from
 * byte 5 and keeps only 36 and 38, reads the envelope, then hands the rest to signIn() or
 * history(). signIn() appends a record to signIns_, and history() reads those records back. Both
 * parse a JSON request and answer through the courier with result kDone. Records live in memory
 * only, for the desk's life.
 */
#include "testing/server/SignInDesk.h"

#include <string>

#include "foundation/DateFormat.h"
#include "foundation/Json.h"
#include "foundation/Uuid.h"
#include "testing/server/JsonRequest.h"
#include "testing/server/Paging.h"
#include "testing/server/RequestEnvelope.h"

namespace jqtest {
namespace {

using Json = nlohmann::ordered_json;

constexpr int8_t kDone = 0;
constexpr const char* kDatePattern = "yyyy-MM-dd HH:mm:ss";
constexpr int kInRange = 0;
constexpr const char* kSignIp = "127.0.0.1";

const Json* member(const Json& json, const char* key) { return plat::jsonMember(json, key); }

}  // namespace

bool SignInDesk::handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) {
  // The sub-type sits at byte 5, so a shorter packet cannot be one of these; false reports it as
  // not this desk's.
  if (packet.size() < 6) return false;
  const auto subType = static_cast<int8_t>(packet[5]);
  if (subType != kSignIn && subType != kHistory) return false;
  FieldReader in(packet);
  RequestEnvelope envelope;
  // Once the sub-type matches, the packet counts as handled even when its envelope cannot be read,
  // though nothing answers it.
  if (!envelope.read(in, subType)) return true;
  if (subType == kSignIn) {
    signIn(jqid, from, in);
  } else {
    history(jqid, from, in);
  }
  return true;
}

void SignInDesk::signIn(int32_t jqid, const Destination& from, FieldReader& in) {
  const auto request = JsonRequest::read(in);
  if (!request) return;
  const Json& json = request->json;
  const double now = clock_.now();
  const std::string guid = plat::uuidGenerate();
  const int32_t type = plat::intValue(member(json, "type"));
  const std::string signdate = plat::formatDate(now, kDatePattern, "");
  // The record keeps the day number of the same instant, so history filters on it without parsing
  // signdate.
  SignIn record{jqid, plat::dayNumber(now), {}};
  // This stored JSON is exactly the row history later sends back; effective is always kInRange,
  // and signip is always the loopback address.
  record.record = {{"guid", guid},
                   {"type", type},
                   {"longitude", plat::doubleValue(member(json, "longitude"))},
                   {"latitude", plat::doubleValue(member(json, "latitude"))},
                   {"hight", plat::doubleValue(member(json, "hight"))},
                   {"remark", plat::textForm(member(json, "remark"))},
                   {"signdate", signdate},
                   {"signip", kSignIp},
                   {"address", plat::textForm(member(json, "address"))},
                   {"effective", kInRange}};
  signIns_.push_back(std::move(record));
  // The answer repeats the same guid, signdate and effective values that were stored.
  const Json answer = {{"guid", guid}, {"type", type}, {"signdate", signdate}, {"effective", kInRange}};
  courier_.answer(from, JsonRequest::reply(kSignIn, jqid, kDone, request->orgid, answer));
}

void SignInDesk::history(int32_t jqid, const Destination& from, FieldReader& in) {
  const auto request = JsonRequest::read(in);
  if (!request) return;
  const Json& json = request->json;
  const double start = plat::doubleValue(member(json, "startdate"));
  const double end = plat::doubleValue(member(json, "enddate"));
  const int32_t asked = plat::intValue(member(json, "getjqid"));
  // A getjqid of 0 asks for the asker's own records.
  const int32_t whose = asked != 0 ? asked : jqid;
  std::vector<Json> records;
  for (const SignIn& signIn : signIns_) {
    // The range is half-open: startdate 100 with enddate 101 keeps only records of day 100.
    if (signIn.jqid == whose && signIn.dayNumber >= start && signIn.dayNumber < end) records.push_back(signIn.record);
  }
  const std::string guid = plat::textForm(member(json, "guid"));
  // Each page goes out as a separate answer carrying the full total and that page's size. For
  // example, a page of 50 rows out of 250 matches says allcount 250, curcount 50. The request's
  // guid is echoed in every page.
  for (const auto page : splitPages(records, rowsPerPage_)) {
    Json data = Json::array();
    for (const Json& record : page) data.push_back(record);
    const Json answer = {{"allcount", records.size()},
                         {"curcount", page.size()},
                         {"guid", guid},
                         {"data", std::move(data)}};
    courier_.answer(from, JsonRequest::reply(kHistory, jqid, kDone, request->orgid, answer));
  }
}

}  // namespace jqtest
