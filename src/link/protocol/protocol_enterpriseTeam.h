// protocol_enterpriseTeam (packet 87): every exchange about the user's organisation, selected by
// the sub-type byte after the header: logins, registration, passwords, the directory and its
// pushed changes, one-to-one chat and receipts, same-account notices, history, head images, the
// customer directory and attendance sign-in. Requests go over the TCP link at once; answers come
// back through parse() to the listeners. parse() returns 0 for other types, and also after
// handling a chat message (sub-type 20), which later objects may still see; 1 otherwise.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Bytes.h"
#include "link/byteStream.h"
#include "link/jq_protocal.h"
#include "link/protocol/CRMDepartmentBeanModel.h"
#include "link/protocol/CRMMembersBeanModel.h"
#include "link/protocol/CompanyBeanModel.h"
#include "link/protocol/CompanyTypeBeanModel.h"
#include "link/protocol/DepartmentBeanModel.h"
#include "link/protocol/EnterpriseSubtype.h"
#include "link/protocol/MemberBeanModel.h"
#include "link/protocol/SignInBeanModel.h"

namespace jq {

// Texts a failure leaves empty arrive as "", lists as empty lists. The two names that come in
// two forms (directory lists and sync pages) are overloads: a listener that overrides one of
// them brings the other in with a using-declaration.
class EnterpriseTeamDelegate {
 public:
  virtual ~EnterpriseTeamDelegate() = default;

  virtual void onGetregistResult(int /*result*/, int /*Orgid*/, int /*version*/) {}
  virtual void onGetLoginResult(int /*result*/, int /*usertype*/, int /*Orgid*/, int /*version*/,
                                const std::string& /*name*/, const std::string& /*shortname*/) {}
  virtual void onGetSubServerLoginResult(int /*result*/, int /*usertype*/, int /*Orgid*/,
                                         int /*version*/, const std::string& /*name*/,
                                         const std::string& /*shortname*/) {}
  virtual void onGetPassWordResult(int /*result*/, int /*Orgid*/, const std::string& /*userid*/,
                                   int /*edittype*/) {}
  // exInfos is absent on a failure result.
  virtual void onGetTexLoginResult(int /*result*/, int /*Orgid*/, int /*version*/,
                                   const std::optional<nlohmann::ordered_json>& /*exInfos*/) {}
  virtual void onGetCompanyTypeWithResult(int /*result*/,
                                          const std::vector<CompanyTypeBeanModel>& /*CompanyTypes*/) {}

  virtual void onGetUpdateDepartmentResult(int /*result*/, int /*Orgid*/, int /*version*/) {}
  // jqid: the sender of the answer's header.
  virtual void onGetUpdateMemberResult(int /*result*/, int /*Orgid*/, int /*version*/,
                                       int /*jqid*/) {}
  // count: the organisation's total, which may exceed the records of this packet.
  virtual void onGetDepartmentInformationResult(
      int /*result*/, int /*Orgid*/, int /*version*/,
      const std::vector<DepartmentBeanModel>& /*departments*/, int /*count*/) {}
  virtual void onGetMemberInformationResult(int /*result*/, int /*Orgid*/, int /*version*/,
                                            const std::vector<MemberBeanModel>& /*members*/) {}
  virtual void onGetCompanyInformationResult(int /*result*/,
                                             const std::vector<CompanyBeanModel>& /*companies*/) {}
  virtual void onGetUpdateMembersResult(int /*result*/, int /*Orgid*/, int /*version*/) {}
  virtual void onGetUpdateDepartmentsResult(int /*result*/, int /*Orgid*/, int /*version*/) {}
  // A page of a sync; count is the records of the whole sync, over all pages.
  virtual void onGetDepartmentInformationResult(
      int /*result*/, int /*Orgid*/, int /*version*/,
      const std::vector<DepartmentBeanModel>& /*departments*/, double /*lastdate*/,
      const std::string& /*ex*/, int /*count*/) {}
  virtual void onGetMemberInformationResult(int /*result*/, int /*Orgid*/, int /*version*/,
                                            const std::vector<MemberBeanModel>& /*members*/,
                                            double /*lastdate*/, const std::string& /*ex*/,
                                            int /*count*/) {}

  virtual void onGetServerRespondType(int /*type*/, int /*jqid*/, int /*State*/,
                                      double /*sendDate*/, const std::string& /*UUID*/) {}
  virtual void onGetCustomMsgToJqid(int /*jqid*/, int /*Type*/, const std::string& /*UUID*/) {}
  virtual void onGetChatMsg(int /*jqid*/, const std::string& /*withMsg*/,
                            const std::string& /*UUID*/, int /*type*/,
                            const std::vector<std::string>& /*extraInfo*/, double /*chatTime*/,
                            const std::string& /*uuid*/) {}
  virtual void onGetSameAccountNumberOnlineOrOfflineWithType(int /*type*/, int /*Orgid*/,
                                                             const std::string& /*Uuid*/,
                                                             const std::string& /*Name*/,
                                                             const std::string& /*Platform*/) {}
  // Uuidlist is null when the answer has none.
  virtual void onGetSameAccountNumberOnlineWithOrgid(int /*orgid*/, int /*Getjqid*/,
                                                     const nlohmann::ordered_json& /*Uuidlist*/) {}
  // MessageList is null when the page does not parse.
  virtual void onGetPersonalRoamMessageWithOrgid(int /*orgid*/, int /*Result*/, int /*Allcount*/,
                                                 int /*Count*/,
                                                 const nlohmann::ordered_json& /*MessageList*/) {}
  virtual void onGetGroupRoamMessageWithOrgid(int /*orgid*/, int /*Result*/, int /*Allcount*/,
                                              int /*Count*/,
                                              const nlohmann::ordered_json& /*MessageList*/) {}

  virtual void onSetOrganizationPersonHeaderImageWithGetjqid(int /*Getjqid*/, int /*Type*/,
                                                             int /*Packid*/, int /*Result*/,
                                                             int /*Version*/) {}
  // Name: the image file's bytes.
  virtual void onGetOrganizationPersonHeaderImageWithGetjqid(int /*Getjqid*/, int /*Type*/,
                                                             int /*Packid*/,
                                                             const plat::Bytes& /*Name*/) {}
  // JqidList: JQ numbers as decimal texts; Lastdate "" when the list has none.
  virtual void onGetgetOrganizationPersonImageListWithOrgid(
      int /*orgid*/, int /*Type*/, int /*Count*/, const std::vector<std::string>& /*JqidList*/,
      const std::string& /*Lastdate*/) {}
  // peopleList: the found people as JSON objects.
  virtual void onGetSearchPeopleWithOrgid(int /*orgid*/, int /*peopleCount*/,
                                          const nlohmann::ordered_json& /*peopleList*/) {}

  // departments / members: the changed records as JSON objects.
  virtual void onGetUpdateCRMDepartmentsWithResult(int /*result*/, int /*orgid*/,
                                                   int /*operationId*/,
                                                   const std::string& /*getDate*/,
                                                   const nlohmann::ordered_json& /*departments*/) {}
  virtual void onGetUpdateCRMMembersWithResult(int /*result*/, int /*orgid*/, int /*operationId*/,
                                               const std::string& /*getDate*/,
                                               const nlohmann::ordered_json& /*members*/) {}
  virtual void onGetCRMDepartmentsWithResult(
      int /*result*/, int /*orgid*/, int /*allCount*/, int /*currentCount*/, double /*lastDate*/,
      const std::vector<CRMDepartmentBeanModel>& /*CRMDepartments*/) {}
  virtual void onGetCRMMembersWithResult(int /*result*/, int /*Orgid*/, int /*AllCount*/,
                                         int /*CurrentCount*/, double /*GetDate*/,
                                         const std::vector<CRMMembersBeanModel>& /*CRMMenbers*/) {}
  virtual void onGetSearchCRMMemberWithResult(
      int /*result*/, int /*Orgid*/, int /*AllCount*/, int /*CurrentCount*/,
      const std::vector<CRMMembersBeanModel>& /*CRMMenbers*/) {}

  virtual void onGetSignInResultWithResult(int /*result*/, int /*Orgid*/,
                                           const std::string& /*Guid*/, int /*Type*/,
                                           const std::string& /*SignDate*/, int /*IsIn*/) {}
  virtual void onGetSignInHistoryWithResult(int /*result*/, int /*Orgid*/, int /*AllCount*/,
                                            int /*CurrentCount*/, const std::string& /*Guid*/,
                                            const std::vector<SignInBeanModel>& /*SignInArray*/) {}
};

// Pushed changes of the organisation's staff and departments.
class EnterpriseTeamPersonChangeDelegate {
 public:
  virtual ~EnterpriseTeamPersonChangeDelegate() = default;

  // The member record is not kept by the packet object.
  virtual void onGetModifyStaff(int /*edittype*/, int /*orgid*/, const MemberBeanModel& /*member*/) {}
  virtual void onGetDepartmentChangedWithOrgid(int /*orgid*/, int /*EditType*/,
                                               const std::string& /*deptNo*/,
                                               const std::string& /*parentNo*/,
                                               const std::string& /*name*/, int /*order*/) {}
};

class protocol_enterpriseTeam : public jq_protocal {
 public:
  static constexpr int kType = 87;
  // Listeners keyed by their class name; one per class.
  using Delegates = std::map<std::string, std::weak_ptr<EnterpriseTeamDelegate>>;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;

  std::shared_ptr<EnterpriseTeamDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<EnterpriseTeamDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<EnterpriseTeamPersonChangeDelegate> personChangeDelegate() const {
    return personChangeDelegate_.lock();
  }
  void setPersonChangeDelegate(std::weak_ptr<EnterpriseTeamPersonChangeDelegate> delegate) {
    personChangeDelegate_ = std::move(delegate);
  }
  const Delegates& delegates() const noexcept { return delegates_; }
  void setDelegates(Delegates delegates) { delegates_ = std::move(delegates); }
  // Puts the listener under its class name, replacing an earlier one of the same class.
  void addDelegate(const std::shared_ptr<EnterpriseTeamDelegate>& listener);
  void removeDelegate(const EnterpriseTeamDelegate& listener);
  // The run-time class name, the key of `delegates`.
  static std::string classNameOf(const EnterpriseTeamDelegate& listener);

  // Requests. Each returns what the TCP link's writeData returns.
  int registEnterpriseTeamWithName(std::string_view name, int8_t operation, int32_t orgid,
                                   std::string_view shortname, std::string_view ManagePass,
                                   std::string_view UserPass, std::string_view createname,
                                   std::string_view createtel, std::string_view createphone,
                                   const nlohmann::ordered_json& ex);
  int loginEnterpriseTeamWithOrgid(int32_t orgid, std::string_view Pass);
  int useSubServerloginEnterpriseTeamWithOrgid(int32_t orgid, std::string_view userid,
                                               std::string_view Pass);
  int updatePassWordWithOrgid(int32_t orgid, std::string_view userid, int8_t edittype,
                              std::string_view oldpass, std::string_view pass);
  // The account login: remembers the organisation, drops the present connection and sends on
  // a new one without logging in first. An empty account logs in with the own numbers.
  int TaxLogin(int32_t orgid, std::string_view password, std::string_view accountNum,
               std::string_view addition);
  int getCompanyType();
  // 0, and nothing sent, when the UUID is not a UUID: the caller's resend timer then fails it.
  int SendChatMsg(std::string_view msg, int32_t to, std::string_view UUID, int8_t type,
                  const std::vector<std::string>& extraInfo, std::string_view uuidList);
  // Nothing sent (0) when the UUID is not a UUID.
  int sendCustomToJqid(int32_t jqid, int8_t Type, std::string_view UUID);
  int getSameAccountNumberOnlineWithOrgid(int32_t orgid, int32_t GetJqid);
  int getPersonalRoamMessageWithOrgid(int32_t orgid, std::string_view JSONCondition);
  int getGroupRoamMessageWithOrgid(int32_t orgid, std::string_view JSONCondition);

  int updateDepartmentWithOrgid(int32_t orgid, int8_t operation, std::string_view parentNo,
                                std::string_view No, std::string_view name,
                                std::string_view additon);
  int updateMemberWithOrgid(int32_t orgid, int8_t operation, std::string_view DeptNo,
                            std::string_view userid, std::string_view name, std::string_view phone,
                            std::string_view tel, std::string_view pass, std::string_view job,
                            int8_t usertype, std::string_view additon);
  int getDepartmentInformationWithOrgid(int32_t orgid);
  int getMemberWithOrgid(int32_t orgid, std::string_view DeptNo);
  int getCompanyInformation();
  // Before sign-in: sent as JQ number `Jqid` (a decimal text; 0 when empty), without logging in.
  int getCompanyInformationWithPhone(std::string_view phone, std::string_view Jqid);
  // Nothing sent (0) for more members or departments than one packet counts.
  int updateMembersWithOrgid(int32_t orgid, int8_t operation,
                             const std::vector<MemberBeanModel>& members);
  int updateDepartmentsWithOrgid(int32_t orgid, int8_t operation,
                                 const std::vector<DepartmentBeanModel>& departments);
  // Unanswered by the server.
  int getDepartmentAndMemberInformationWithOrgid(int32_t orgid, int8_t userNoType,
                                                 std::string_view userno, std::string_view pass,
                                                 std::string_view deptNo,
                                                 std::string_view addition);
  // The sync since `lastdate`, answered by department and member pages.
  int getDepartmentAndMemberInformationWithOrgid(int32_t orgid, int8_t userNoType,
                                                 std::string_view userno, std::string_view pass,
                                                 std::string_view deptNo,
                                                 std::string_view addition, double lastdate);

  // Name: the image file's bytes.
  int setOrganizationPersonHeaderImageWithOrgid(int32_t orgid, int32_t GetJqid, int8_t Type,
                                                int32_t Packid, plat::ByteView Name);
  int getOrganizationPersonHeaderImageWithOrgid(int32_t orgid, int32_t GetJqid, int8_t Type,
                                                int32_t Packid, std::string_view Ex);
  int getOrganizationPersonImageListWithOrgid(int32_t orgid, int8_t Type, std::string_view JsonStr);
  int getSearchPeopleWithOrgid(int32_t orgid, std::string_view search);

  int updateCRMDepartmentsWithOrgid(int32_t orgid, std::string_view JSONCondition);
  int updateCRMMembersWithOrgid(int32_t orgid, std::string_view JSONCondition);
  // Answered by group pages and customer pages.
  int getCRMDeparmentsAndMembersWithOrgid(int32_t orgid, std::string_view departmentNumber,
                                          double lastDate, std::string_view JSONCondition);
  int getCRMMemberInformationWithOrgid(int32_t orgid, std::string_view DepartmentNumber,
                                       double Lastdate, std::string_view JSONCondition);
  int searchCRMMemberWithOrgid(int32_t orgid, std::string_view JSONCondition);

  int signInWithOrgid(int32_t orgid, std::string_view JSONCondition);
  int getSignInHistoryWithOrgid(int32_t orgid, std::string_view JSONCondition);

 private:
  // The request head: type, sender, sub-type; the body codec writes the rest.
  static void writeEnvelope(byteStream& out, int32_t sender, EnterpriseSubtype subType);
  static int send(const byteStream& packet, int flag);
  // Envelope, then the body `writeBody(out)` writes, then the bytes to the link.
  template <class WriteBody>
  static int request(int32_t sender, EnterpriseSubtype subType, int flag,
                     const WriteBody& writeBody);

  // Account and chat sub-types here; the rest go on to the directory, then to the head-image,
  // customer and sign-in ones. The directory answers false for a sub-type not its own.
  void dispatch(EnterpriseSubtype subType, int32_t sender, byteStream& in);
  [[nodiscard]] bool dispatchDirectory(EnterpriseSubtype subType, int32_t sender, byteStream& in);
  void dispatchOthers(EnterpriseSubtype subType, byteStream& in);
  void onTaxLogin(int32_t sender, byteStream& in);

  // D then S (each value of a snapshot of `delegates`), D alone, S alone.
  template <class Call>
  void tellAll(const Call& call) const {
    tellDelegate(call);
    tellDelegates(call);
  }
  template <class Call>
  void tellDelegate(const Call& call) const {
    if (const auto listener = delegate()) call(*listener);
  }
  template <class Call>
  void tellPersonChange(const Call& call) const {
    if (const auto listener = personChangeDelegate()) call(*listener);
  }
  template <class Call>
  void tellDelegates(const Call& call) const {
    std::vector<std::weak_ptr<EnterpriseTeamDelegate>> snapshot;
    for (const auto& [name, listener] : delegates_) snapshot.push_back(listener);
    for (const auto& weak : snapshot) {
      if (const auto listener = weak.lock()) call(*listener);
    }
  }

  std::weak_ptr<EnterpriseTeamDelegate> delegate_;
  std::weak_ptr<EnterpriseTeamPersonChangeDelegate> personChangeDelegate_;
  Delegates delegates_;
};

}  // namespace jq
