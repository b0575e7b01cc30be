// LoginDesk: decides the test server's answer to an account login from the demo organisation:
// who the account is, whether the password fits, and the login JSON with the devices that
// account has logged in from. Tests may force a failure code or replace the JSON.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "testing/server/DemoOrganisation.h"
#include "testing/server/LoginAnswer.h"
#include "testing/server/LoginRequest.h"

namespace jqtest {

// The failure codes the client tells apart: 2 makes it forget the account, 3 asks for the
// password again, others read as "no such organisation".
struct LoginResults {
  // When set, every login fails with this code, right password or not.
  std::optional<int8_t> forcedFailure;
  int8_t unknownOrganisation = 4;
  int8_t unknownMember = 2;
  int8_t wrongPassword = 3;
};

class LoginDesk {
 public:
  explicit LoginDesk(DemoOrganisation organisation);

  const DemoOrganisation& organisation() const noexcept { return organisation_; }
  void setResults(const LoginResults& results) { results_ = results; }
  // The JSON text of successful answers, sent as given (it need not be JSON); nullopt: the
  // one made from the organisation and the member.
  void setJson(std::optional<std::string> text) { json_ = std::move(text); }
  // Back to the organisation's own answers; the devices seen stay known.
  void reset();

  // Kind 5 finds the member by account name, kind 3 by the sender's JQ number and the phone
  // number. `address` and `port` are the login server's own, as the answer carries them.
  LoginAnswer answer(const LoginRequest& request, const std::string& address, uint16_t port);

  // The login's device JSON text as a device list entry {"uuid", "name", "platform"};
  // nullopt when it is not JSON or names no device UUID.
  [[nodiscard]] static std::optional<nlohmann::ordered_json> deviceEntry(const std::string& deviceInfo);

 private:
  const DemoMember* find(const LoginRequest& request) const;
  void noteDevice(int32_t jqid, const std::string& deviceInfo);
  std::string loginJson(const DemoMember& member) const;

  DemoOrganisation organisation_;
  LoginResults results_;
  std::optional<std::string> json_;
  // Per JQ number, the devices it logged in from: {"uuid", "name", "platform"}.
  std::map<int32_t, nlohmann::ordered_json> devices_;
};

}  // namespace jqtest
