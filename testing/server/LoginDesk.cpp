/*
 * Turns a parsed login request into a login answer: find picks the member by the request's kind,
 * and answer checks a forced failure, the organisation, the member and the password in that order.
 * A success records the login's device and then builds the JSON. Devices build up per JQ number in
 * devices_ across logins and survive reset, so each later login's JSON lists every device seen so
 * far, the current one included.
 */
#include "testing/server/LoginDesk.h"

#include <algorithm>
#include <utility>

#include "foundation/Json.h"

namespace jqtest {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

LoginDesk::LoginDesk(DemoOrganisation organisation) : organisation_(std::move(organisation)) {}

void LoginDesk::reset() {
  results_ = LoginResults();
  json_.reset();
}

// The answer starts out carrying the request's sender, so failed answers echo it back; only a
// success replaces it with the member's JQ number.
LoginAnswer LoginDesk::answer(const LoginRequest& request, const std::string& address, uint16_t port) {
  LoginAnswer answer;
  answer.jqid = request.sender;
  const DemoMember* member = find(request);
  if (results_.forcedFailure) {
    answer.result = *results_.forcedFailure;
  } else if (request.orgid != organisation_.orgid) {
    answer.result = results_.unknownOrganisation;
  } else if (member == nullptr) {
    answer.result = results_.unknownMember;
  } else if (member->password != request.password) {
    answer.result = results_.wrongPassword;
  }
  // A result of 0 alone is not a success: when no member was found (say unknownMember was set to
  // 0), the bare answer still goes back without the member's fields.
  if (answer.result != 0 || member == nullptr) return answer;

  // Noted before the JSON is built, so this login's device already appears in its own uuidlist.
  noteDevice(member->jqid, request.deviceInfo);
  answer.jqid = member->jqid;
  answer.usertype = member->usertype;
  answer.orgid = organisation_.orgid;
  answer.version = organisation_.version;
  answer.name = organisation_.name;
  answer.shortname = organisation_.shortname;
  answer.servertype = organisation_.servertype;
  answer.address = address;
  answer.port = port;
  answer.keyurl = organisation_.keyurl;
  // Text set through setJson replaces the built JSON, but the device is still noted above.
  answer.json = json_ ? *json_ : loginJson(*member);
  return answer;
}

const DemoMember* LoginDesk::find(const LoginRequest& request) const {
  if (request.kind == LoginRequest::kByName) return organisation_.byAccount(request.account);
  if (request.kind != LoginRequest::kByNumber) return nullptr;
  const DemoMember* member = organisation_.byJqid(request.sender);
  // Kind 3 matches only when the sender's JQ number belongs to a member whose phone equals the
  // account text. Any other kind finds no one.
  return member != nullptr && member->phone == request.account ? member : nullptr;
}

std::optional<Json> LoginDesk::deviceEntry(const std::string& deviceInfo) {
  const auto info = plat::parseObject(deviceInfo);
  if (!info) return std::nullopt;
  const std::string uuid = plat::textForm(info->contains("uuid") ? &info->at("uuid") : nullptr);
  if (uuid.empty()) return std::nullopt;
  // name and platform keep whatever JSON value the client sent, or become the empty string when
  // absent.
  return Json{{"uuid", uuid},
              {"name", info->value("name", Json(""))},
              {"platform", info->value("platform", Json(""))}};
}

void LoginDesk::noteDevice(int32_t jqid, const std::string& deviceInfo) {
  auto device = deviceEntry(deviceInfo);
  if (!device) return;
  const std::string uuid = device->value("uuid", "");
  Json& list = devices_[jqid];
  // devices_[jqid] creates a null value on first use, which is turned into an empty array here.
  if (!list.is_array()) list = Json::array();
  // A device logging in again replaces its entry rather than appearing twice.
  const auto same = std::find_if(list.begin(), list.end(),
                                 [&](const Json& entry) { return entry.value("uuid", "") == uuid; });
  if (same != list.end()) {
    *same = std::move(*device);
  } else {
    list.push_back(std::move(*device));
  }
}

std::string LoginDesk::loginJson(const DemoMember& member) const {
  Json json = {
      {"orgmsgid", organisation_.orgmsgid}, {"phone", member.phone}, {"orgtype", organisation_.orgtype}};
  // Tab entries are written after the fixed keys, so a tab with the same key overrides them;
  // uuidlist is set last and always wins.
  for (const auto& [key, tab] : organisation_.tabs.items()) json[key] = tab;
  const auto devices = devices_.find(member.jqid);
  json["uuidlist"] = devices == devices_.end() ? Json::array() : devices->second;
  return plat::writeCompact(json);
}

}  // namespace jqtest
