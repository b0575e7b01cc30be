// EnterpriseTestSupport: builds packets 87 field by field as the server writes them, checks
// request bodies written after the envelope, and has listeners that write down every callback
// of the enterprise packet as one line of text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Bytes.h"
#include "foundation/Json.h"
#include "foundation/Uuid.h"
#include "link/byteStream.h"
#include "link/protocol/protocol_enterpriseTeam.h"
#include "tests/link/WireBytes.h"

namespace jqtest {

// The envelope the protocol object writes before a request body: type, sender, sub-type.
inline WireBytes requestEnvelope(int subType) { return WireBytes().i8(87).i32(880001).i8(subType); }

struct RequestBodyCase {
  const char* name;
  std::function<void(jq::byteStream&)> write;
  plat::Bytes expected;  // after the envelope: the rest length, then the body
};

// The writer appends exactly the expected bytes after the envelope and leaves the cursor at the
// end, so the caller may go on writing.
inline void expectWrittenAfterEnvelope(int subType, const RequestBodyCase& c) {
  const plat::Bytes head = requestEnvelope(subType).bytes();
  jq::byteStream out;
  out.writeData(head);
  c.write(out);
  EXPECT_EQ(out.toBytes(), WireBytes().append(head).append(c.expected).bytes());
  EXPECT_EQ(out.cur(), out.length());
}

// A reply body for a reader, the cursor at its start.
inline jq::byteStream body(const WireBytes& wire) {
  return jq::byteStream(plat::ByteView(wire.bytes()));
}

// Names the cases of a parameterised table after their `name`.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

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
  static std::string i(int64_t value) { return std::to_string(value); }
  // "[a b c]" for each record, as `fields` spells it.
  template <class Record, class Fields>
  static std::string list(const std::vector<Record>& records, const Fields& fields) {
    std::string text;
    for (const Record& r : records) text += " [" + fields(r) + "]";
    return text;
  }
  static std::string department(const jq::DepartmentBeanModel& d) {
    return d.no + " " + d.parentNo + " " + d.name + " " + i(d.userCount) + " " + i(d.etype) + " " +
           d.ex + " " + i(d.subDepartmentCount);
  }
  static std::string member(const jq::MemberBeanModel& m) {
    return i(m.jqid) + " " + m.deptNo + " " + m.userid + " " + m.name + " " + m.phone + " " +
           m.tel + " " + m.job + " " + i(m.usertype) + " " + i(m.etype) + " " + m.ex + " " +
           m.address + " " + m.email + " " + m.company;
  }
  static std::string customer(const jq::CRMMembersBeanModel& m) {
    return m._crmId + " " + m.crmName + " " + m.crmJob + " " + m.crmDeleteFlag + " " + m.crmEx;
  }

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

  void onGetUpdateDepartmentResult(int result, int Orgid, int version) override {
    add("updateDepartment " + i(result) + " " + i(Orgid) + " " + i(version));
  }
  void onGetUpdateMemberResult(int result, int Orgid, int version, int jqid) override {
    add("updateMember " + i(result) + " " + i(Orgid) + " " + i(version) + " " + i(jqid));
  }
  void onGetDepartmentInformationResult(int result, int Orgid, int version,
                                        const std::vector<jq::DepartmentBeanModel>& departments,
                                        int count) override {
    add("departments " + i(result) + " " + i(Orgid) + " " + i(version) + " " + i(count) +
        list(departments, department));
  }
  void onGetMemberInformationResult(int result, int Orgid, int version,
                                    const std::vector<jq::MemberBeanModel>& members) override {
    add("members " + i(result) + " " + i(Orgid) + " " + i(version) + list(members, member));
  }
  void onGetCompanyInformationResult(int result,
                                     const std::vector<jq::CompanyBeanModel>& companies) override {
    add("companies " + i(result) + list(companies, [](const jq::CompanyBeanModel& c) {
          return i(c.orgid) + " " + i(c.version) + " " + c.shortName + " " + c.ex;
        }));
  }
  void onGetUpdateMembersResult(int result, int Orgid, int version) override {
    add("updateMembers " + i(result) + " " + i(Orgid) + " " + i(version));
  }
  void onGetUpdateDepartmentsResult(int result, int Orgid, int version) override {
    add("updateDepartments " + i(result) + " " + i(Orgid) + " " + i(version));
  }
  void onGetDepartmentInformationResult(int result, int Orgid, int version,
                                        const std::vector<jq::DepartmentBeanModel>& departments,
                                        double lastdate, const std::string& ex,
                                        int count) override {
    add("departmentPage " + i(result) + " " + i(Orgid) + " " + i(version) + " " + n(lastdate) +
        " " + ex + " " + i(count) + list(departments, department));
  }
  void onGetMemberInformationResult(int result, int Orgid, int version,
                                    const std::vector<jq::MemberBeanModel>& members,
                                    double lastdate, const std::string& ex, int count) override {
    add("memberPage " + i(result) + " " + i(Orgid) + " " + i(version) + " " + n(lastdate) + " " +
        ex + " " + i(count) + list(members, member));
  }
  void onSetOrganizationPersonHeaderImageWithGetjqid(int Getjqid, int Type, int Packid, int Result,
                                                     int Version) override {
    add("setHeadImage " + i(Getjqid) + " " + i(Type) + " " + i(Packid) + " " + i(Result) + " " +
        i(Version));
  }
  void onGetOrganizationPersonHeaderImageWithGetjqid(int Getjqid, int Type, int Packid,
                                                     const plat::Bytes& Name) override {
    add("headImage " + i(Getjqid) + " " + i(Type) + " " + i(Packid) + " " +
        std::string(Name.begin(), Name.end()));
  }
  void onGetgetOrganizationPersonImageListWithOrgid(int orgid, int Type, int Count,
                                                    const std::vector<std::string>& JqidList,
                                                    const std::string& Lastdate) override {
    add("headImageList " + i(orgid) + " " + i(Type) + " " + i(Count) + " " +
        nlohmann::json(JqidList).dump() + " " + Lastdate);
  }
  void onGetSearchPeopleWithOrgid(int orgid, int peopleCount,
                                  const nlohmann::ordered_json& peopleList) override {
    add("searchPeople " + i(orgid) + " " + i(peopleCount) + " " + peopleList.dump());
  }
  void onGetUpdateCRMDepartmentsWithResult(int result, int orgid, int operationId,
                                           const std::string& getDate,
                                           const nlohmann::ordered_json& departments) override {
    add("updateCRMDepartments " + i(result) + " " + i(orgid) + " " + i(operationId) + " " +
        getDate + " " + departments.dump());
  }
  void onGetUpdateCRMMembersWithResult(int result, int orgid, int operationId,
                                       const std::string& getDate,
                                       const nlohmann::ordered_json& members) override {
    add("updateCRMMembers " + i(result) + " " + i(orgid) + " " + i(operationId) + " " + getDate +
        " " + members.dump());
  }
  void onGetCRMDepartmentsWithResult(
      int result, int orgid, int allCount, int currentCount, double lastDate,
      const std::vector<jq::CRMDepartmentBeanModel>& CRMDepartments) override {
    add("CRMDepartments " + i(result) + " " + i(orgid) + " " + i(allCount) + " " +
        i(currentCount) + " " + n(lastDate) +
        list(CRMDepartments, [](const jq::CRMDepartmentBeanModel& d) {
          return d._crmId + " " + d.crmName + " " + d.crmParentNo + " " + d.crmDeleteFlag + " " +
                 i(d.crmUserCount);
        }));
  }
  void onGetCRMMembersWithResult(int result, int Orgid, int AllCount, int CurrentCount,
                                 double GetDate,
                                 const std::vector<jq::CRMMembersBeanModel>& CRMMenbers) override {
    add("CRMMembers " + i(result) + " " + i(Orgid) + " " + i(AllCount) + " " + i(CurrentCount) +
        " " + n(GetDate) + list(CRMMenbers, customer));
  }
  void onGetSearchCRMMemberWithResult(
      int result, int Orgid, int AllCount, int CurrentCount,
      const std::vector<jq::CRMMembersBeanModel>& CRMMenbers) override {
    add("searchCRMMember " + i(result) + " " + i(Orgid) + " " + i(AllCount) + " " +
        i(CurrentCount) + list(CRMMenbers, customer));
  }
  void onGetSignInResultWithResult(int result, int Orgid, const std::string& Guid, int Type,
                                   const std::string& SignDate, int IsIn) override {
    add("signIn " + i(result) + " " + i(Orgid) + " " + Guid + " " + i(Type) + " " + SignDate +
        " " + i(IsIn));
  }
  void onGetSignInHistoryWithResult(int result, int Orgid, int AllCount, int CurrentCount,
                                    const std::string& Guid,
                                    const std::vector<jq::SignInBeanModel>& SignInArray) override {
    add("signInHistory " + i(result) + " " + i(Orgid) + " " + i(AllCount) + " " +
        i(CurrentCount) + " " + Guid + list(SignInArray, [](const jq::SignInBeanModel& r) {
          return r.guid + " " + i(r.type) + " " + n(r.longitude) + " " + n(r.latitude) + " " +
                 n(r.height) + " " + r.remark + " " + r.signDate + " " + r.signIp + " " +
                 r.address + " " + i(r.isIn);
        }));
  }

  std::vector<std::string> calls;
};

// The listener of pushed staff and department changes, written down as EnterpriseRecorder does.
struct PersonChangeRecorder : jq::EnterpriseTeamPersonChangeDelegate {
  void onGetModifyStaff(int edittype, int orgid, const jq::MemberBeanModel& member) override {
    calls.push_back("modifyStaff " + EnterpriseRecorder::i(edittype) + " " +
                    EnterpriseRecorder::i(orgid) + " [" + EnterpriseRecorder::member(member) + "]");
  }
  void onGetDepartmentChangedWithOrgid(int orgid, int EditType, const std::string& deptNo,
                                       const std::string& parentNo, const std::string& name,
                                       int order) override {
    calls.push_back("departmentChanged " + EnterpriseRecorder::i(orgid) + " " +
                    EnterpriseRecorder::i(EditType) + " " + deptNo + " " + parentNo + " " + name +
                    " " + EnterpriseRecorder::i(order));
  }

  std::vector<std::string> calls;
};

}  // namespace jqtest
