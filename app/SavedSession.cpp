#include "app/SavedSession.h"

#include <sys/utsname.h>

#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "foundation/Uuid.h"
#include "link/SessionKeys.h"

namespace jq {
namespace {

constexpr const char* kPlatform = "70";

// The device's model name; the shell's device facts replace it once they exist, and on a
// machine outside the phone's model table they give the machine name too.
std::string machineName() {
  utsname names{};
  return ::uname(&names) == 0 ? std::string(names.machine) : std::string();
}

}  // namespace

bool SavedSession::storeIfMissing(const ClientAccount& account, const std::string& version) {
  if (defaults_.dictionary(SessionKeys::loginInfo)) return false;
  nlohmann::ordered_json info = nlohmann::ordered_json::object();
  info["accountNumber"] = account.name + "@" + std::to_string(account.orgid);
  info["passWord"] = account.password;
  // The vendor identifier of the device: a UUID of its own, not the device id.
  info["macAddress"] = plat::uuidGenerate();
  info["diviceName"] = machineName();
  info["platform"] = kPlatform;
  info["orgid"] = account.orgid;
  info["version"] = version;
  defaults_.set(SessionKeys::loginInfo, std::move(info));
  defaults_.setString(SessionKeys::jqid, std::to_string(account.jqid));
  defaults_.setString(SessionKeys::phoneNumber, account.phone);
  defaults_.setInteger(SessionKeys::loginorgid, account.orgid);
  return true;
}

std::string SavedSession::deviceId() {
  if (auto saved = defaults_.string(SessionKeys::defaultUUID); saved && !saved->empty())
    return *saved;
  std::string made = plat::uuidGenerate();
  defaults_.setString(SessionKeys::defaultUUID, made);
  return made;
}

int32_t SavedSession::orgid() const {
  return static_cast<int32_t>(defaults_.integer(SessionKeys::loginorgid));
}

std::string SavedSession::accountNumber() const {
  const auto info = defaults_.dictionary(SessionKeys::loginInfo);
  if (!info) return {};
  const auto found = info->find("accountNumber");
  return found == info->end() ? std::string() : plat::textForm(&*found);
}

}  // namespace jq
