/*
 * Builds the account-login packet in two ways: write takes explicit values, while fromLoginInfo
 * reads the saved loginInfo dictionary and the device UUID from the user defaults. Both end in
 * encode, which puts a body of orgid, account kind, account, password and device JSON behind a
 * 10-byte header. An empty account switches to login by the own JQ number, which also fills the
 * header's sender field.
 */
#include "link/protocol/AccountLoginRequest.h"

#include "foundation/AppContext.h"
#include "foundation/Json.h"
#include "foundation/UserDefaults.h"
#include "link/SessionKeys.h"
#include "link/byteStream.h"
#include "link/dm.h"

namespace jq {
namespace {

// JSON null becomes an empty string, so toJson writes all five device keys.
nlohmann::ordered_json valueOrEmpty(const nlohmann::ordered_json& value) {
  return value.is_null() ? nlohmann::ordered_json("") : value;
}

}  // namespace

std::string LoginDeviceInfo::toJson() const {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["uuid"] = valueOrEmpty(uuid);
  record["platform"] = valueOrEmpty(platform);
  record["version"] = valueOrEmpty(version);
  record["mac"] = valueOrEmpty(mac);
  record["name"] = valueOrEmpty(name);
  return plat::writeCompact(record);
}

plat::Bytes AccountLoginRequest::write(int32_t orgid, std::string_view password,
                                       std::string_view account, std::string_view deviceInfo) {
  if (account.empty()) {
    const auto state = dm::getInstance();
    // When logging in by number, the header carries the JQ number as sender and the phone number
    // goes in the account field.
    return encode(orgid, kAccountByNumber, state->jqid, state->phoneNumber, password, deviceInfo);
  }
  return encode(orgid, kAccountByName, 0, account, password, deviceInfo);
}

plat::Bytes AccountLoginRequest::fromLoginInfo() {
  plat::UserDefaults& defaults = plat::AppContext::current().userDefaults();
  const nlohmann::ordered_json info =
      defaults.dictionary(SessionKeys::loginInfo).value_or(nlohmann::ordered_json::object());
  const auto member = [&info](const char* key) { return plat::jsonMember(info, key); };

  LoginDeviceInfo device;
  device.uuid = defaults.object(SessionKeys::defaultUUID).value_or(nullptr);
  // Keys missing from loginInfo keep their null default, and toJson then writes them as "".
  for (const auto& [field, key] : {std::pair{&device.platform, "platform"},
                                   std::pair{&device.version, "version"},
                                   std::pair{&device.mac, "macAddress"},
                                   std::pair{&device.name, "diviceName"}}) {
    if (const auto* value = member(key)) *field = *value;
  }
  const int32_t orgid = plat::intValue(member("orgid"));
  const std::string password = plat::textForm(member("passWord"));

  const auto* accountNumber = member("accountNumber");
  if (accountNumber == nullptr) {  // nothing saved: the stored phone number, by name
    return encode(orgid, kAccountByName, 0, dm::getInstance()->phoneNumber, password,
                  device.toJson());
  }
  const std::string saved = plat::textForm(accountNumber);
  // Everything from the first '@' on is cut, so "abc@42" sends "abc"; without '@', find gives npos
  // and the whole text is kept. A saved account that ends up empty turns into login by number.
  return write(orgid, password, saved.substr(0, saved.find('@')), device.toJson());
}

plat::Bytes AccountLoginRequest::encode(int32_t orgid, int8_t kind, int32_t sender,
                                        std::string_view account, std::string_view password,
                                        std::string_view deviceInfo) {
  byteStream body;
  body.writeInt32(orgid);
  body.writeInt8(kind);
  body.writeInt8LengthString(account);
  body.writeInt8LengthString(password);
  body.writeInt32LengthString(deviceInfo);

  // The header is a type byte, a 4-byte sender, a sub-type byte and a 4-byte body length, 10 bytes
  // in all, hence the extra capacity.
  byteStream packet(body.length() + 10);
  packet.writeInt8(kType);
  packet.writeInt32(sender);
  packet.writeInt8(kSubType);
  packet.writeInt32(body.length());
  packet.writeData(body.bytes());
  return packet.toBytes();
}

}  // namespace jq
