// LoginRequest: the account login (packet 87, sub-type 12) as the test server reads it: the
// sender, organisation, account kind, account, password and the device JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Bytes.h"

namespace jqtest {

struct LoginRequest {
  static constexpr int8_t kByName = 5;
  static constexpr int8_t kByNumber = 3;

  int32_t sender = 0;
  int32_t orgid = 0;
  int8_t kind = 0;
  // The account name (kind 5) or the phone number (kind 3).
  std::string account;
  std::string password;
  std::string deviceInfo;

  // nullopt for any other packet, and for one cut short or holding text that is not UTF-8.
  [[nodiscard]] static std::optional<LoginRequest> parse(plat::ByteView packet);
};

}  // namespace jqtest
