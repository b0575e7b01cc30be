// AccountLoginRequest: the account login (packet 87, sub-type 12) with which every sign-in
// begins, and the device record that travels in it. Both writers, the organisation login
// operation and the TCP link's own login, go through write(), so they give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/Bytes.h"

namespace jq {

// The device JSON of the request. Values go out as the caller holds them (the platform code
// may be saved as a number or as a text); a missing one is written as "".
struct LoginDeviceInfo {
  nlohmann::ordered_json uuid;
  nlohmann::ordered_json platform;
  nlohmann::ordered_json version;
  nlohmann::ordered_json mac;
  nlohmann::ordered_json name;

  // {"uuid":..,"platform":..,"version":..,"mac":..,"name":..}, compact, in this order.
  std::string toJson() const;
};

class AccountLoginRequest {
 public:
  static constexpr int8_t kType = 87;
  static constexpr int8_t kSubType = 12;
  static constexpr int8_t kAccountByName = 5;
  static constexpr int8_t kAccountByNumber = 3;

  // From explicit values. An empty account logs in with the own JQ number and phone number.
  [[nodiscard]] static plat::Bytes write(int32_t orgid, std::string_view password,
                                         std::string_view account, std::string_view deviceInfo);

  // From the saved "loginInfo" and the client state: what the TCP link sends on its own.
  [[nodiscard]] static plat::Bytes fromLoginInfo();

 private:
  static plat::Bytes encode(int32_t orgid, int8_t kind, int32_t sender, std::string_view account,
                            std::string_view password, std::string_view deviceInfo);
};

}  // namespace jq
