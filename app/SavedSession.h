// SavedSession: the signed-in session in the user defaults, written as the login screens leave
// it ("loginInfo", "jqid", "phoneNumber", "loginorgid") and read as the heartbeat service does;
// the link logs in on its own from the same keys. Also the device id ("defaultUUID") that
// start-up creates once and every later run keeps.
#pragma once

#include <cstdint>
#include <string>

#include "app/ClientAccount.h"

namespace plat {
class UserDefaults;
}

namespace jq {

class SavedSession {
 public:
  explicit SavedSession(plat::UserDefaults& defaults) : defaults_(defaults) {}

  // Stores the account's session when the defaults hold no "loginInfo"; true when it did. The
  // caller writes the defaults to disk.
  [[nodiscard]] bool storeIfMissing(const ClientAccount& account, const std::string& version);
  // The device id; a new one is stored when it is missing or empty.
  std::string deviceId();
  // "loginorgid", read as an integer.
  int32_t orgid() const;
  // "accountNumber" of "loginInfo" (account, "@", organisation id); empty without one.
  std::string accountNumber() const;

 private:
  plat::UserDefaults& defaults_;
};

}  // namespace jq
