// EnterpriseTestSupport: builds packets 87 field by field as the server writes them, and a
// listener that writes down every callback of the enterprise packet as one line of text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Bytes.h"
#include "foundation/Json.h"
#include "foundation/Uuid.h"
#include "link/byteStream.h"
#include "link/protocol/protocol_enterpriseTeam.h"

namespace jqtest {

class EnterprisePacket {
 public:
  // The head of a packet from the server.
  EnterprisePacket(int32_t sender, int8_t subType) {
    out_.writeInt8(87);
    out_.writeInt32(sender);
    out_.writeInt8(subType);
  }
  // The head of a request: type, sender, sub-type and the rest length as given.
  EnterprisePacket(int32_t sender, int8_t subType, int32_t rest) : EnterprisePacket(sender, subType) {
    out_.writeInt32(rest);
  }
  EnterprisePacket& int8(int8_t value) { return put([&] { out_.writeInt8(value); }); }
  EnterprisePacket& int16(int16_t value) { return put([&] { out_.writeInt16(value); }); }
  EnterprisePacket& int32(int32_t value) { return put([&] { out_.writeInt32(value); }); }
  EnterprisePacket& real(double value) { return put([&] { out_.writeDouble(value); }); }
  EnterprisePacket& text8(const std::string& text) {
    return put([&] { out_.writeInt8LengthString(text); });
  }
  EnterprisePacket& text16(const std::string& text) {
    return put([&] { out_.writeInt16LengthString(text); });
  }
  EnterprisePacket& text32(const std::string& text) {
    return put([&] { out_.writeInt32LengthString(text); });
  }
  EnterprisePacket& raw(const plat::Bytes& bytes) { return put([&] { out_.writeData(bytes); }); }
  EnterprisePacket& uuid(const std::string& text) { return raw(uuidBytes(text)); }

  plat::Bytes bytes() const { return out_.toBytes(); }

  static plat::Bytes uuidBytes(const std::string& text) {
    const auto parsed = plat::uuidParse(text);
    return parsed ? plat::Bytes(parsed->begin(), parsed->end()) : plat::Bytes{};
  }

 private:
  template <class Write>
  EnterprisePacket& put(const Write& write) {
    write();
    return *this;
  }

  jq::byteStream out_;
};

struct EnterpriseRecorder : jq::EnterpriseTeamDelegate {
  static std::string n(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  void add(std::string line) { calls.push_back(std::move(line)); }

  void onGetregistResult(int result, int Orgid, int version) override {
    add("regist " + std::to_string(result) + " " + std::to_string(Orgid) + " " +
        std::to_string(version));
  }
  void onGetLoginResult(int result, int usertype, int Orgid, int version, const std::string& name,
                        const std::string& shortname) override {
    add("login " + std::to_string(result) + " " + std::to_string(usertype) + " " +
        std::to_string(Orgid) + " " + std::to_string(version) + " " + name + "/" + shortname);
  }
  void onGetSubServerLoginResult(int result, int usertype, int Orgid, int version,
                                 const std::string& name, const std::string& shortname) override {
    add("subServerLogin " + std::to_string(result) + " " + std::to_string(usertype) + " " +
        std::to_string(Orgid) + " " + std::to_string(version) + " " + name + "/" + shortname);
  }
  void onGetPassWordResult(int result, int Orgid, const std::string& userid, int edittype) override {
    add("passWord " + std::to_string(result) + " " + std::to_string(Orgid) + " " + userid + "/" +
        std::to_string(edittype));
  }
  void onGetTexLoginResult(int result, int Orgid, int version,
                           const std::optional<nlohmann::ordered_json>& exInfos) override {
    add("taxLogin " + std::to_string(result) + " " + std::to_string(Orgid) + " " +
        std::to_string(version) + " " + (exInfos ? exInfos->dump() : "nil"));
  }
  void onGetCompanyTypeWithResult(int result,
                                  const std::vector<jq::CompanyTypeBeanModel>& types) override {
    std::string line = "companyType " + std::to_string(result);
    for (const auto& type : types)
      line += " [" + std::to_string(type.companyTypeID) + " " + type.companyTypeName + " " +
              type.ex + "]";
    add(line);
  }
  void onGetServerRespondType(int type, int jqid, int State, double sendDate,
                              const std::string& UUID) override {
    add("serverRespond " + std::to_string(type) + " " + std::to_string(jqid) + " " +
        std::to_string(State) + " " + n(sendDate) + " " + UUID);
  }
  void onGetCustomMsgToJqid(int jqid, int Type, const std::string& UUID) override {
    add("customMsg " + std::to_string(jqid) + " " + std::to_string(Type) + " " + UUID);
  }
  void onGetChatMsg(int jqid, const std::string& withMsg, const std::string& UUID, int type,
                    const std::vector<std::string>& extraInfo, double chatTime,
                    const std::string& uuid) override {
    add("chatMsg " + std::to_string(jqid) + " " + withMsg + " " + UUID + " " +
        std::to_string(type) + " " + nlohmann::json(extraInfo).dump() + " " + n(chatTime) + " " +
        uuid);
  }
  void onGetSameAccountNumberOnlineOrOfflineWithType(int type, int Orgid, const std::string& Uuid,
                                                     const std::string& Name,
                                                     const std::string& Platform) override {
    add("sameAccountNotice " + std::to_string(type) + " " + std::to_string(Orgid) + " " + Uuid +
        " " + Name + " " + Platform);
  }
  void onGetSameAccountNumberOnlineWithOrgid(int orgid, int Getjqid,
                                             const nlohmann::ordered_json& Uuidlist) override {
    add("sameAccountOnline " + std::to_string(orgid) + " " + std::to_string(Getjqid) + " " +
        Uuidlist.dump());
  }
  void onGetPersonalRoamMessageWithOrgid(int orgid, int Result, int Allcount, int Count,
                                         const nlohmann::ordered_json& MessageList) override {
    add("personalRoam " + std::to_string(orgid) + " " + std::to_string(Result) + " " +
        std::to_string(Allcount) + " " + std::to_string(Count) + " " + MessageList.dump());
  }
  void onGetGroupRoamMessageWithOrgid(int orgid, int Result, int Allcount, int Count,
                                      const nlohmann::ordered_json& MessageList) override {
    add("groupRoam " + std::to_string(orgid) + " " + std::to_string(Result) + " " +
        std::to_string(Allcount) + " " + std::to_string(Count) + " " + MessageList.dump());
  }

  std::vector<std::string> calls;
};

}  // namespace jqtest
