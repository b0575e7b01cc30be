/*
 * Builds the organisation packets (type 87) and turns their answers into listener calls. Each
 * request writes a six-byte head (type byte, sender JQ number, sub-type byte) with writeEnvelope,
 * lets a body codec append the rest, and hands the bytes to the core TCP link with a flag that
 * tells the link whether a login is needed. Incoming packets enter through parse, which reads the
 * same head and passes the stream to dispatch; sub-types not handled there go on to
 * dispatchDirectory and then to dispatchOthers. Answers reach the single delegate, the class-keyed
 * delegate map, or the person-change delegate. The dm singleton's jqid, myOrgid, orgmsgid,
 * phoneNumber and isLogin are shared state that both sides read and write.
 */
#include "link/protocol/protocol_enterpriseTeam.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "foundation/AppContext.h"
#include "foundation/Sandbox.h"
#include "foundation/SystemLog.h"
#include "foundation/Text.h"
#include "link/JqLog.h"
#include "link/StringFormat.h"
#include "link/core.h"
#include "link/dm.h"
#include "link/protocol/AccountLoginRequest.h"
#include "link/protocol/EnterpriseAccountBodies.h"
#include "link/protocol/EnterpriseChatBodies.h"
#include "link/protocol/EnterpriseCustomerBodies.h"
#include "link/protocol/EnterpriseDirectoryBodies.h"
#include "link/protocol/EnterpriseHeadImageBodies.h"
#include "link/protocol/EnterpriseSignInBodies.h"

namespace jq {
namespace {

// The TCP link's flags as the server's table gives them; bit 1 means nothing to the link.
constexpr int kNoLogin = 0;
// Requests made with this flag need a logged-in link; most requests use it.
constexpr int kNeedAuth = 1;
// The same as kNoLogin to the link, with bit 1 set; only getCompanyType sends with it.
constexpr int kNoLoginMarked = 2;
// The same as kNeedAuth to the link, with bit 1 set; only sendCustomToJqid sends with it.
constexpr int kNeedAuthMarked = 3;
// Member edits go out without a sender.
constexpr int32_t kNoSender = 0;

using Directory = EnterpriseDirectoryBodies;
using HeadImage = EnterpriseHeadImageBodies;
using Customer = EnterpriseCustomerBodies;
using SignIn = EnterpriseSignInBodies;

// Read from the dm singleton on every call, so a request made after a login carries the JQ number
// current at that moment, not one cached here.
int32_t myJqid() { return dm::getInstance()->jqid; }

}  // namespace

// typeid on a reference to a polymorphic class gives the object's run-time class, not
// EnterpriseTeamDelegate. __cxa_demangle returns a malloc'd buffer, which is why the unique_ptr
// frees it with std::free. When demangling fails (status not 0, or a null result), the raw mangled
// name is used as the key instead, so the key is always a non-empty string for a given class.
std::string protocol_enterpriseTeam::classNameOf(const EnterpriseTeamDelegate& listener) {
  const char* mangled = typeid(listener).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

// A null pointer is ignored. The map keeps only a weak_ptr, so the caller must hold the shared_ptr
// for as long as calls should arrive. An expired entry stays in the map, and tellDelegates skips
// it. A second listener of the same run-time class overwrites the first.
void protocol_enterpriseTeam::addDelegate(const std::shared_ptr<EnterpriseTeamDelegate>& listener) {
  if (listener) delegates_[classNameOf(*listener)] = listener;
}

// Erases by class name, so passing any object of a class removes whatever listener of that class
// is stored, even when it is a different instance.
void protocol_enterpriseTeam::removeDelegate(const EnterpriseTeamDelegate& listener) {
  delegates_.erase(classNameOf(listener));
}

// Head layout is 1 + 4 + 1 = 6 bytes. parse reads these three fields back in this same order, so
// the two must change together.
void protocol_enterpriseTeam::writeEnvelope(byteStream& out, int32_t sender,
                                            EnterpriseSubtype subType) {
  out.writeInt8(kType);
  out.writeInt32(sender);
  out.writeInt8(static_cast<int8_t>(subType));
}

// The flag is passed through unchanged, and writeData's return value becomes the request's result.
int protocol_enterpriseTeam::send(const byteStream& packet, int flag) {
  return core::getInstance()->tcp()->writeData(packet.getData(), packet.length(), flag);
}

// writeBody runs synchronously before send, so the string_views and references captured by each
// caller's lambda are still valid while the body is written.
template <class WriteBody>
int protocol_enterpriseTeam::request(int32_t sender, EnterpriseSubtype subType, int flag,
                                     const WriteBody& writeBody) {
  byteStream out;
  writeEnvelope(out, sender, subType);
  writeBody(out);
  return send(out, flag);
}

int protocol_enterpriseTeam::registEnterpriseTeamWithName(
    std::string_view name, int8_t operation, int32_t orgid, std::string_view shortname,
    std::string_view ManagePass, std::string_view UserPass, std::string_view createname,
    std::string_view createtel, std::string_view createphone, const nlohmann::ordered_json& ex) {
  // Sent with kNoLogin, like getCompanyInformationWithPhone and the raw TaxLogin write. The answer
  // comes back as sub-type Regist and reaches onGetregistResult through tellAll.
  return request(myJqid(), EnterpriseSubtype::Regist, kNoLogin, [&](byteStream& out) {
    EnterpriseAccountBodies::writeRegist(out, name, operation, orgid, shortname, ManagePass,
                                         UserPass, createname, createtel, createphone, ex);
  });
}

int protocol_enterpriseTeam::loginEnterpriseTeamWithOrgid(int32_t orgid, std::string_view Pass) {
  // The answer is handled by the Login case of dispatch, which calls onGetLoginResult on the
  // single delegate and then on the map's listeners.
  return request(myJqid(), EnterpriseSubtype::Login, kNeedAuth, [&](byteStream& out) {
    EnterpriseAccountBodies::writeLogin(out, orgid, Pass);
  });
}

int protocol_enterpriseTeam::useSubServerloginEnterpriseTeamWithOrgid(int32_t orgid,
                                                                       std::string_view userid,
                                                                       std::string_view Pass) {
  // Its answer may carry an orgmsgid, which dispatch stores in dm before any listener is told.
  return request(myJqid(), EnterpriseSubtype::SubServerLogin, kNeedAuth, [&](byteStream& out) {
    EnterpriseAccountBodies::writeSubServerLogin(out, orgid, userid, Pass);
  });
}

int protocol_enterpriseTeam::updatePassWordWithOrgid(int32_t orgid, std::string_view userid,
                                                     int8_t edittype, std::string_view oldpass,
                                                     std::string_view pass) {
  // Answered through onGetPassWordResult with the orgid, userid and edittype read back from the
  // reply.
  return request(myJqid(), EnterpriseSubtype::PassWord, kNeedAuth, [&](byteStream& out) {
    EnterpriseAccountBodies::writePassWord(out, orgid, userid, edittype, oldpass, pass);
  });
}

int protocol_enterpriseTeam::TaxLogin(int32_t orgid, std::string_view password,
                                      std::string_view accountNum, std::string_view addition) {
  // Stored before anything is sent, so myOrgid already holds this organisation even if the login
  // later fails. SendChatMsg and sendCustomToJqid read this value into their bodies.
  dm::getInstance()->myOrgid = orgid;
  // AccountLoginRequest builds the whole packet, head included; writeEnvelope is not used here.
  const plat::Bytes packet = AccountLoginRequest::write(orgid, password, accountNum, addition);
  // Logged as written; the password never reaches the log.
  byteStream written(packet);
  written.setCur(14);  // past the head, the rest length and the organisation id
  // The kind and account are read back from the bytes actually written, so the log shows what went
  // out. An unreadable length string logs as "".
  const int kind = written.readInt8();
  const std::string account = written.readInt8LengthString().value_or("");
  JqLog::i("Protocol_Tax_Login TaxLogin accountType:%i username:%s password:%s length:%i", kind,
           account.c_str(), "***", static_cast<int>(packet.size()));
  const auto& tcp = core::getInstance()->tcp();
  // The socket is closed before the write, so the login goes out on the connection the link opens
  // next and not on the one being dropped.
  tcp->closeSocket();
  return tcp->writeData(packet.data(), static_cast<int32_t>(packet.size()), kNoLogin);
}

int protocol_enterpriseTeam::getCompanyType() {
  // Takes no body arguments; only the head and whatever writeCompanyType adds are sent.
  return request(myJqid(), EnterpriseSubtype::CompanyType, kNoLoginMarked,
                 [](byteStream& out) { EnterpriseAccountBodies::writeCompanyType(out); });
}

int protocol_enterpriseTeam::SendChatMsg(std::string_view msg, int32_t to, std::string_view UUID,
                                         int8_t type, const std::vector<std::string>& extraInfo,
                                         std::string_view uuidList) {
  // The envelope is written by hand instead of through request, because the body writer can refuse
  // and request has no way to stop before send.
  const auto state = dm::getInstance();
  byteStream out;
  writeEnvelope(out, state->jqid, EnterpriseSubtype::ChatMsg);
  // myOrgid is the value TaxLogin last stored. When writeChatMsg fails, the partly written stream
  // is dropped and nothing goes out.
  if (!EnterpriseChatBodies::writeChatMsg(out, state->myOrgid, msg, to, UUID, type, extraInfo,
                                          uuidList)) {
    // %.*s with an explicit size is needed because a string_view need not end with a NUL.
    JqLog::e("SendChatMsg: not a UUID: %.*s", static_cast<int>(UUID.size()), UUID.data());
    return 0;
  }
  return send(out, kNeedAuth);
}

int protocol_enterpriseTeam::sendCustomToJqid(int32_t jqid, int8_t Type, std::string_view UUID) {
  const auto state = dm::getInstance();
  byteStream out;
  writeEnvelope(out, state->jqid, EnterpriseSubtype::CustomMsg);
  // Same pattern as SendChatMsg: the UUID is checked inside the body writer, and on refusal
  // nothing is sent.
  if (!EnterpriseChatBodies::writeCustomMsg(out, state->myOrgid, jqid, Type, UUID)) {
    JqLog::e("sendCustomToJqid: not a UUID: %.*s", static_cast<int>(UUID.size()), UUID.data());
    return 0;
  }
  // The marked flag differs from kNeedAuth only in bit 1, which the link ignores.
  return send(out, kNeedAuthMarked);
}

int protocol_enterpriseTeam::getSameAccountNumberOnlineWithOrgid(int32_t orgid, int32_t GetJqid) {
  // The answer goes only to the single delegate, as onGetSameAccountNumberOnlineWithOrgid.
  return request(myJqid(), EnterpriseSubtype::SameAccountOnline, kNeedAuth, [&](byteStream& out) {
    EnterpriseChatBodies::writeSameAccountOnline(out, orgid, GetJqid);
  });
}

int protocol_enterpriseTeam::getPersonalRoamMessageWithOrgid(int32_t orgid,
                                                             std::string_view JSONCondition) {
  // Shares writeRoamMessage with the group request; only the sub-type tells the server which
  // history to send. The answer reaches only the map's listeners.
  return request(myJqid(), EnterpriseSubtype::PersonalRoamMessage, kNeedAuth,
                 [&](byteStream& out) {
                   EnterpriseChatBodies::writeRoamMessage(out, orgid, JSONCondition);
                 });
}

int protocol_enterpriseTeam::getGroupRoamMessageWithOrgid(int32_t orgid,
                                                          std::string_view JSONCondition) {
  // The answer is read by the same readRoamMessage as the personal history, but reported through
  // onGetGroupRoamMessageWithOrgid.
  return request(myJqid(), EnterpriseSubtype::GroupRoamMessage, kNeedAuth, [&](byteStream& out) {
    EnterpriseChatBodies::writeRoamMessage(out, orgid, JSONCondition);
  });
}

int protocol_enterpriseTeam::updateDepartmentWithOrgid(int32_t orgid, int8_t operation,
                                                       std::string_view parentNo,
                                                       std::string_view No, std::string_view name,
                                                       std::string_view additon) {
  return request(myJqid(), EnterpriseSubtype::UpdateDepartment, kNeedAuth, [&](byteStream& out) {
    // All four directory edits are answered in one layout, read by readDirectoryUpdate.
    Directory::writeUpdateDepartment(out, orgid, operation, parentNo, No, name, additon);
  });
}

int protocol_enterpriseTeam::updateMemberWithOrgid(
    int32_t orgid, int8_t operation, std::string_view DeptNo, std::string_view userid,
    std::string_view name, std::string_view phone, std::string_view tel, std::string_view pass,
    std::string_view job, int8_t usertype, std::string_view additon) {
  // Sender 0 instead of myJqid. The answer's onGetUpdateMemberResult reports the sender found in
  // the reply's head.
  return request(kNoSender, EnterpriseSubtype::UpdateMember, kNeedAuth, [&](byteStream& out) {
    Directory::writeUpdateMember(out, orgid, operation, DeptNo, userid, name, phone, tel, pass,
                                 job, usertype, additon);
  });
}

int protocol_enterpriseTeam::getDepartmentInformationWithOrgid(int32_t orgid) {
  // Answered through the five-argument onGetDepartmentInformationResult, whose count may exceed
  // the departments in the packet.
  return request(myJqid(), EnterpriseSubtype::DepartmentInformation, kNeedAuth,
                 [&](byteStream& out) { Directory::writeGetDepartmentInformation(out, orgid); });
}

int protocol_enterpriseTeam::getMemberWithOrgid(int32_t orgid, std::string_view DeptNo) {
  // Answered through the four-argument onGetMemberInformationResult overload.
  return request(myJqid(), EnterpriseSubtype::MemberInformation, kNeedAuth,
                 [&](byteStream& out) { Directory::writeGetMember(out, orgid, DeptNo); });
}

int protocol_enterpriseTeam::getCompanyInformation() {
  // Uses the logged-in JQ number and kNeedAuth, unlike the phone variant below. Both are answered
  // as sub-type CompanyInformation, so a listener cannot tell which request a reply belongs to.
  return request(myJqid(), EnterpriseSubtype::CompanyInformation, kNeedAuth,
                 [](byteStream& out) { Directory::writeGetCompanyInformation(out); });
}

int protocol_enterpriseTeam::getCompanyInformationWithPhone(std::string_view phone,
                                                            std::string_view Jqid) {
  // The sender comes from the caller's text via textIntValue, not from dm, because this request is
  // sent before login with kNoLogin.
  return request(plat::textIntValue(Jqid), EnterpriseSubtype::CompanyInformation, kNoLogin,
                 [&](byteStream& out) { Directory::writeGetCompanyInformationWithPhone(out, phone); });
}

int protocol_enterpriseTeam::updateMembersWithOrgid(int32_t orgid, int8_t operation,
                                                    const std::vector<MemberBeanModel>& members) {
  byteStream out;
  writeEnvelope(out, kNoSender, EnterpriseSubtype::UpdateMembers);
  // writeUpdateMembers may refuse, for example when there are more members than one packet counts.
  // Then 0 is returned and nothing is sent.
  if (!Directory::writeUpdateMembers(out, orgid, operation, members)) return 0;
  const int written = send(out, kNeedAuth);
  // Logged after every send, whatever writeData returned.
  plat::systemLog("10发送完毕");
  return written;
}

int protocol_enterpriseTeam::updateDepartmentsWithOrgid(
    int32_t orgid, int8_t operation, const std::vector<DepartmentBeanModel>& departments) {
  byteStream out;
  // Unlike updateMembersWithOrgid, this batch edit carries the caller's JQ number as sender.
  writeEnvelope(out, myJqid(), EnterpriseSubtype::UpdateDepartments);
  if (!Directory::writeUpdateDepartments(out, orgid, operation, departments)) return 0;
  return send(out, kNeedAuth);
}

int protocol_enterpriseTeam::getDepartmentAndMemberInformationWithOrgid(
    int32_t orgid, int8_t userNoType, std::string_view userno, std::string_view pass,
    std::string_view deptNo, std::string_view addition) {
  // Uses the plain sub-type; dispatch has no case for any reply to it.
  return request(myJqid(), EnterpriseSubtype::DepartmentAndMemberInformation, kNeedAuth,
                 [&](byteStream& out) {
                   Directory::writeGetDepartmentAndMemberInformation(out, orgid, userNoType,
                                                                     userno, pass, deptNo,
                                                                     addition);
                 });
}

int protocol_enterpriseTeam::getDepartmentAndMemberInformationWithOrgid(
    int32_t orgid, int8_t userNoType, std::string_view userno, std::string_view pass,
    std::string_view deptNo, std::string_view addition, double lastdate) {
  // Differs from the overload above only in the sub-type and the trailing lastdate. Replies arrive
  // as DepartmentAndMemberInformationSince and MemberInformationPage pages and reach the
  // seven-argument listener overloads.
  return request(myJqid(), EnterpriseSubtype::DepartmentAndMemberInformationSince, kNeedAuth,
                 [&](byteStream& out) {
                   Directory::writeGetDepartmentAndMemberInformation(
                       out, orgid, userNoType, userno, pass, deptNo, addition, lastdate);
                 });
}

int protocol_enterpriseTeam::setOrganizationPersonHeaderImageWithOrgid(int32_t orgid,
                                                                       int32_t GetJqid,
                                                                       int8_t Type, int32_t Packid,
                                                                       plat::ByteView Name) {
  // Name is passed through as raw bytes. The reply goes only to the single delegate.
  return request(myJqid(), EnterpriseSubtype::SetPersonHeaderImage, kNeedAuth,
                 [&](byteStream& out) {
                   HeadImage::writeSetHeadImage(out, orgid, GetJqid, Type, Packid, Name);
                 });
}

int protocol_enterpriseTeam::getOrganizationPersonHeaderImageWithOrgid(int32_t orgid,
                                                                       int32_t GetJqid,
                                                                       int8_t Type, int32_t Packid,
                                                                       std::string_view Ex) {
  // The image bytes in the reply reach only the single delegate, through
  // onGetOrganizationPersonHeaderImageWithGetjqid.
  return request(myJqid(), EnterpriseSubtype::GetPersonHeaderImage, kNeedAuth,
                 [&](byteStream& out) {
                   HeadImage::writeGetHeadImage(out, orgid, GetJqid, Type, Packid, Ex);
                 });
}

int protocol_enterpriseTeam::getOrganizationPersonImageListWithOrgid(int32_t orgid, int8_t Type,
                                                                     std::string_view JsonStr) {
  // The reply's JQ number list goes only to the map's listeners.
  return request(myJqid(), EnterpriseSubtype::PersonImageList, kNeedAuth, [&](byteStream& out) {
    HeadImage::writeGetHeadImageChangeList(out, orgid, Type, JsonStr);
  });
}

int protocol_enterpriseTeam::getSearchPeopleWithOrgid(int32_t orgid, std::string_view search) {
  // The reply reaches only the single delegate.
  return request(myJqid(), EnterpriseSubtype::SearchPeople, kNeedAuth,
                 [&](byteStream& out) { HeadImage::writeSearchPeople(out, orgid, search); });
}

int protocol_enterpriseTeam::updateCRMDepartmentsWithOrgid(int32_t orgid,
                                                           std::string_view JSONCondition) {
  // The condition is passed as JSON text and not checked here. The reply reaches both the single
  // delegate and the map.
  return request(myJqid(), EnterpriseSubtype::UpdateCRMDepartments, kNeedAuth,
                 [&](byteStream& out) {
                   Customer::writeUpdateCRMDepartments(out, orgid, JSONCondition);
                 });
}

int protocol_enterpriseTeam::updateCRMMembersWithOrgid(int32_t orgid,
                                                       std::string_view JSONCondition) {
  // Its reply is read by the same readCRMUpdate as the group edit but reaches only the map's
  // listeners.
  return request(myJqid(), EnterpriseSubtype::UpdateCRMMembers, kNeedAuth, [&](byteStream& out) {
    Customer::writeUpdateCRMMembers(out, orgid, JSONCondition);
  });
}

int protocol_enterpriseTeam::getCRMDeparmentsAndMembersWithOrgid(int32_t orgid,
                                                                 std::string_view departmentNumber,
                                                                 double lastDate,
                                                                 std::string_view JSONCondition) {
  // Replies arrive as CRMDepartmentsAndMembers group pages and CRMMemberInformation customer
  // pages; both reach only the map's listeners.
  return request(myJqid(), EnterpriseSubtype::CRMDepartmentsAndMembers, kNeedAuth,
                 [&](byteStream& out) {
                   Customer::writeGetCRMDepartmentsAndMembers(out, orgid, departmentNumber,
                                                              lastDate, JSONCondition);
                 });
}

int protocol_enterpriseTeam::getCRMMemberInformationWithOrgid(int32_t orgid,
                                                              std::string_view DepartmentNumber,
                                                              double Lastdate,
                                                              std::string_view JSONCondition) {
  // Replies share the CRMMemberInformation case with the customer pages of the combined fetch, so
  // the listener sees both through one callback.
  return request(myJqid(), EnterpriseSubtype::CRMMemberInformation, kNeedAuth,
                 [&](byteStream& out) {
                   Customer::writeGetCRMMembers(out, orgid, DepartmentNumber, Lastdate,
                                                JSONCondition);
                 });
}

int protocol_enterpriseTeam::searchCRMMemberWithOrgid(int32_t orgid,
                                                      std::string_view JSONCondition) {
  // The reply carries totals and the current page's count, reported together with the members.
  return request(myJqid(), EnterpriseSubtype::SearchCRMMember, kNeedAuth, [&](byteStream& out) {
    Customer::writeSearchCRMMember(out, orgid, JSONCondition);
  });
}

int protocol_enterpriseTeam::signInWithOrgid(int32_t orgid, std::string_view JSONCondition) {
  // The reply reaches every listener through onGetSignInResultWithResult.
  return request(myJqid(), EnterpriseSubtype::SignIn, kNeedAuth,
                 [&](byteStream& out) { SignIn::writeSignIn(out, orgid, JSONCondition); });
}

int protocol_enterpriseTeam::getSignInHistoryWithOrgid(int32_t orgid,
                                                       std::string_view JSONCondition) {
  // History replies carry an overall count and the page's count, both passed to
  // onGetSignInHistoryWithResult.
  return request(myJqid(), EnterpriseSubtype::SignInHistory, kNeedAuth, [&](byteStream& out) {
    SignIn::writeGetSignInHistory(out, orgid, JSONCondition);
  });
}

int protocol_enterpriseTeam::parse(const uint8_t* data, int32_t length) {
  // Returning 0 for another packet type leaves the packet to the other protocol objects.
  if (!isOfType(data, length, kType)) return 0;
  byteStream in(data, length);
  // The type byte is read again only to advance the stream past it and to log it; isOfType has
  // already matched it.
  const int packetType = in.readInt8();
  const int32_t sender = in.readInt32();
  // Any byte is accepted here. A value with no case falls through both dispatch levels to
  // dispatchOthers' default, and parse still returns 1.
  const auto subType = static_cast<EnterpriseSubtype>(in.readInt8());
  JqLog::i("enterprise pt:%d,type:%d,jqid===%d", packetType, static_cast<int>(subType), sender);
  dispatch(subType, sender, in);
  // A chat message is left for the objects after this one as well.
  return subType == EnterpriseSubtype::ChatMsg ? 0 : 1;
}

// Each case first decodes the whole body into r, then calls the listeners. The lambdas capture r
// by reference, and r lives until the case ends.
void protocol_enterpriseTeam::dispatch(EnterpriseSubtype subType, int32_t sender, byteStream& in) {
  using Bodies = EnterpriseAccountBodies;
  using Chat = EnterpriseChatBodies;
  using D = EnterpriseTeamDelegate;
  switch (subType) {
    case EnterpriseSubtype::Regist: {
      const auto r = Bodies::readRegist(in);
      // tellAll calls the single delegate first, then each live listener in the map. An object set
      // in both places is called twice.
      tellAll([&](D& l) { l.onGetregistResult(r.result, r.orgid, r.version); });
      break;
    }
    case EnterpriseSubtype::Login: {
      const auto r = Bodies::readLogin(in);
      tellAll([&](D& l) {
        l.onGetLoginResult(r.result, r.usertype, r.orgid, r.version, r.name, r.shortname);
      });
      break;
    }
    case EnterpriseSubtype::SubServerLogin: {
      const auto r = Bodies::readSubServerLogin(in);
      // orgmsgid is optional in the reply. It is stored only when present, and before the
      // listeners run, so they already see the new value.
      if (r.orgmsgid) dm::getInstance()->orgmsgid = *r.orgmsgid;
      tellAll([&](D& l) {
        l.onGetSubServerLoginResult(r.result, r.usertype, r.orgid, r.version, r.name, r.shortname);
      });
      break;
    }
    case EnterpriseSubtype::PassWord: {
      const auto r = Bodies::readPassWord(in);
      tellAll([&](D& l) { l.onGetPassWordResult(r.result, r.orgid, r.userid, r.edittype); });
      break;
    }
    case EnterpriseSubtype::TaxLogin:
      // Handled in onTaxLogin, which updates dm before any listener is told.
      onTaxLogin(sender, in);
      break;
    case EnterpriseSubtype::CompanyType: {
      const auto r = Bodies::readCompanyType(in);
      const auto call = [&](D& l) { l.onGetCompanyTypeWithResult(r.result, r.CompanyTypes); };
      // Calling tellDelegate and then tellDelegates reaches the same listeners in the same order
      // as tellAll, with a separate log line for each group.
      tellDelegate([&](D& l) {
        JqLog::i(" 获取企业类型成功11 ");
        call(l);
      });
      tellDelegates([&](D& l) {
        JqLog::i(" 获取企业类型成功22 ");
        call(l);
      });
      break;
    }
    case EnterpriseSubtype::ServerRespond: {
      const auto r = Chat::readServerRespond(in);
      plat::systemLog("消息回应的uuid是 " + r.UUID);
      // The jqid reported is the sender from the packet head, not a field of the body.
      tellAll([&](D& l) { l.onGetServerRespondType(r.type, sender, r.State, r.sendDate, r.UUID); });
      break;
    }
    case EnterpriseSubtype::CustomMsg: {
      const auto r = Chat::readCustomMsg(in);
      tellAll([&](D& l) {
        JqLog::i(" 对方接收到我的消息 ");
        l.onGetCustomMsgToJqid(sender, r.Type, r.UUID);
      });
      break;
    }
    case EnterpriseSubtype::ChatMsg: {
      // After this case, parse returns 0 so the packet is still offered to later protocol objects.
      const auto r = Chat::readChatMsg(in);
      tellAll([&](D& l) {
        l.onGetChatMsg(sender, r.msg, r.UUID, r.type, r.extraInfo, r.chatTime, r.uuidList);
      });
      break;
    }
    case EnterpriseSubtype::SameAccountOnlineOrOffline: {
      const auto r = Chat::readSameAccountNotice(in);
      // Only the map's listeners hear of same-account logins and logouts; the single delegate does
      // not.
      tellDelegates([&](D& l) {
        l.onGetSameAccountNumberOnlineOrOfflineWithType(r.type, r.orgid, r.Uuid, r.Name,
                                                        r.Platform);
      });
      break;
    }
    case EnterpriseSubtype::SameAccountOnline: {
      const auto r = Chat::readSameAccountOnline(in);
      // Only the single delegate receives the online list answer.
      tellDelegate([&](D& l) { l.onGetSameAccountNumberOnlineWithOrgid(r.orgid, r.jqid, r.Uuidlist); });
      break;
    }
    case EnterpriseSubtype::PersonalRoamMessage: {
      const auto r = Chat::readRoamMessage(in);
      tellDelegates([&](D& l) {
        l.onGetPersonalRoamMessageWithOrgid(r.orgid, r.Result, r.Allcount, r.Count, r.MessageList);
      });
      break;
    }
    case EnterpriseSubtype::GroupRoamMessage: {
      const auto r = Chat::readRoamMessage(in);
      tellDelegates([&](D& l) {
        l.onGetGroupRoamMessageWithOrgid(r.orgid, r.Result, r.Allcount, r.Count, r.MessageList);
      });
      break;
    }
    default:
      // A sub-type not handled above is tried as a directory answer first. Only when
      // dispatchDirectory returns false is it passed to dispatchOthers.
      if (!dispatchDirectory(subType, sender, in)) dispatchOthers(subType, in);
      break;
  }
}

bool protocol_enterpriseTeam::dispatchDirectory(EnterpriseSubtype subType, int32_t sender,
                                                byteStream& in) {
  using D = EnterpriseTeamDelegate;
  using P = EnterpriseTeamPersonChangeDelegate;
  switch (subType) {
    case EnterpriseSubtype::UpdateDepartment: {
      // UpdateDepartment, UpdateMember, UpdateMembers and UpdateDepartments share this reader and
      // differ only in the callback used.
      const auto r = Directory::readDirectoryUpdate(in);
      plat::systemLog(stringWithFormat("result:%d", r.result));
      plat::systemLog(r.result != 0 ? std::string("失败")
                                    : stringWithFormat("成功：orgid是%d", r.orgid));
      tellAll([&](D& l) { l.onGetUpdateDepartmentResult(r.result, r.orgid, r.version); });
      return true;
    }
    case EnterpriseSubtype::UpdateMember: {
      const auto r = Directory::readDirectoryUpdate(in);
      plat::systemLog(stringWithFormat("result:%d", r.result));
      plat::systemLog(r.result != 0 ? std::string("失败")
                                    : stringWithFormat("成功：orgid是%d,%d,%d,%d", r.orgid,
                                                       r.version, sender, r.result));
      // sender comes from the reply's head; for the member edit it is passed on as the listener's
      // jqid.
      tellAll([&](D& l) { l.onGetUpdateMemberResult(r.result, r.orgid, r.version, sender); });
      return true;
    }
    case EnterpriseSubtype::DepartmentInformation: {
      const auto r = Directory::readDepartmentInformation(in);
      tellAll([&](D& l) {
        // count is passed on as read and may exceed departments.size().
        l.onGetDepartmentInformationResult(r.result, r.orgid, r.version, r.departments, r.count);
      });
      return true;
    }
    case EnterpriseSubtype::MemberInformation: {
      const auto r = Directory::readMemberInformation(in);
      tellAll([&](D& l) { l.onGetMemberInformationResult(r.result, r.orgid, r.version, r.members); });
      return true;
    }
    case EnterpriseSubtype::CompanyInformation: {
      const auto r = Directory::readCompanyInformation(in);
      // Serves both getCompanyInformation and getCompanyInformationWithPhone.
      tellAll([&](D& l) { l.onGetCompanyInformationResult(r.result, r.companies); });
      return true;
    }
    case EnterpriseSubtype::UpdateMembers: {
      const auto r = Directory::readDirectoryUpdate(in);
      plat::systemLog(r.result != 0 ? std::string("量维护人员失败")
                                    : stringWithFormat("量维护人员成功：orgid是%d", r.orgid));
      tellAll([&](D& l) { l.onGetUpdateMembersResult(r.result, r.orgid, r.version); });
      return true;
    }
    case EnterpriseSubtype::UpdateDepartments: {
      const auto r = Directory::readDirectoryUpdate(in);
      plat::systemLog(r.result != 0 ? std::string("失败")
                                    : stringWithFormat("成功：orgid是%d", r.orgid));
      tellAll([&](D& l) { l.onGetUpdateDepartmentsResult(r.result, r.orgid, r.version); });
      return true;
    }
    case EnterpriseSubtype::DepartmentAndMemberInformationSince: {
      // A sync page reaches the seven-argument overload, which has lastdate and ex, rather than
      // the five-argument directory list.
      const auto r = Directory::readDepartmentSyncPage(in);
      tellAll([&](D& l) {
        l.onGetDepartmentInformationResult(r.result, r.orgid, r.version, r.departments,
                                           r.lastdate, r.ex, r.count);
      });
      return true;
    }
    case EnterpriseSubtype::MemberInformationPage: {
      // The app's short version string from the bundle info is handed to the page reader; when it
      // is missing, "" is passed instead.
      const auto version =
          plat::AppContext::current().sandbox().bundleInfo("CFBundleShortVersionString");
      const auto r = Directory::readMemberSyncPage(in, version.value_or(""));
      tellAll([&](D& l) {
        l.onGetMemberInformationResult(r.result, r.orgid, r.version, r.members, r.lastdate, r.ex,
                                       r.count);
      });
      return true;
    }
    case EnterpriseSubtype::ModifyStaff: {
      // readModifyStaff also receives the head's sender. The result goes only to the person-change
      // delegate.
      const auto r = Directory::readModifyStaff(in, sender);
      tellPersonChange([&](P& l) { l.onGetModifyStaff(r.edittype, r.orgid, r.member); });
      return true;
    }
    case EnterpriseSubtype::DepartmentChanged: {
      const auto r = Directory::readDepartmentChanged(in);
      // Department pushes reach only the person-change delegate, never the team listeners.
      tellPersonChange([&](P& l) {
        l.onGetDepartmentChangedWithOrgid(r.orgid, r.edittype, r.deptNo, r.parentNo, r.name,
                                          r.order);
      });
      return true;
    }
    default:
      // false tells dispatch to try dispatchOthers with the same stream, which is still positioned
      // just after the head.
      return false;
  }
}

// Handles head images, the customer directory and sign-in. None of these callbacks uses the head's
// sender, so it is not passed in.
void protocol_enterpriseTeam::dispatchOthers(EnterpriseSubtype subType, byteStream& in) {
  using D = EnterpriseTeamDelegate;
  switch (subType) {
    case EnterpriseSubtype::SetPersonHeaderImage: {
      const auto r = HeadImage::readHeadImageSet(in);
      // The set result goes only to the single delegate.
      tellDelegate([&](D& l) {
        l.onSetOrganizationPersonHeaderImageWithGetjqid(r.getjqid, r.type, r.packid, r.result,
                                                        r.version);
      });
      break;
    }
    case EnterpriseSubtype::GetPersonHeaderImage: {
      const auto r = HeadImage::readHeadImage(in);
      // orgid and version are logged but not passed to the listener.
      plat::systemLog(stringWithFormat("orgid: %d", r.orgid));
      plat::systemLog(stringWithFormat("version: %d", r.version));
      tellDelegate([&](D& l) {
        l.onGetOrganizationPersonHeaderImageWithGetjqid(r.getjqid, r.type, r.packid, r.image);
      });
      plat::systemLog("23协议收到了");
      break;
    }
    case EnterpriseSubtype::PersonImageList: {
      const auto r = HeadImage::readHeadImageChangeList(in);
      // Reaches only the map's listeners.
      tellDelegates([&](D& l) {
        l.onGetgetOrganizationPersonImageListWithOrgid(r.orgid, r.type, r.count, r.jqidList,
                                                       r.lastdate);
      });
      break;
    }
    case EnterpriseSubtype::SearchPeople: {
      const auto r = HeadImage::readSearchPeople(in);
      tellDelegate([&](D& l) { l.onGetSearchPeopleWithOrgid(r.orgid, r.peopleCount, r.peopleList); });
      break;
    }
    case EnterpriseSubtype::UpdateCRMDepartments: {
      // The same reader as UpdateCRMMembers, but reported to all listeners rather than only the
      // map.
      const auto r = Customer::readCRMUpdate(in);
      tellAll([&](D& l) {
        l.onGetUpdateCRMDepartmentsWithResult(r.result, r.orgid, r.operationId, r.getDate,
                                              r.records);
      });
      break;
    }
    case EnterpriseSubtype::UpdateCRMMembers: {
      const auto r = Customer::readCRMUpdate(in);
      tellDelegates([&](D& l) {
        l.onGetUpdateCRMMembersWithResult(r.result, r.orgid, r.operationId, r.getDate, r.records);
      });
      break;
    }
    case EnterpriseSubtype::CRMDepartmentsAndMembers: {
      const auto r = Customer::readCRMDepartmentPage(in);
      // Group pages of the combined customer fetch reach only the map's listeners.
      tellDelegates([&](D& l) {
        l.onGetCRMDepartmentsWithResult(r.result, r.orgid, r.allCount, r.currentCount, r.lastDate,
                                        r.departments);
      });
      break;
    }
    case EnterpriseSubtype::CRMMemberInformation: {
      // Customer pages of both fetches, the paged one included.
      const auto r = Customer::readCRMMemberPage(in);
      tellDelegates([&](D& l) {
        l.onGetCRMMembersWithResult(r.result, r.orgid, r.allCount, r.currentCount, r.getDate,
                                    r.members);
      });
      break;
    }
    case EnterpriseSubtype::SearchCRMMember: {
      // Search results reach both the single delegate and the map.
      const auto r = Customer::readCRMSearch(in);
      tellAll([&](D& l) {
        l.onGetSearchCRMMemberWithResult(r.result, r.orgid, r.allCount, r.currentCount, r.members);
      });
      break;
    }
    case EnterpriseSubtype::SignIn: {
      // The sign-in reply is passed on whole, including isIn, to every listener.
      const auto r = SignIn::readSignIn(in);
      tellAll([&](D& l) {
        l.onGetSignInResultWithResult(r.result, r.orgid, r.guid, r.type, r.signDate, r.isIn);
      });
      break;
    }
    case EnterpriseSubtype::SignInHistory: {
      // History pages include guid, passed to each listener with the records.
      const auto r = SignIn::readSignInHistory(in);
      tellAll([&](D& l) {
        l.onGetSignInHistoryWithResult(r.result, r.orgid, r.allCount, r.currentCount, r.guid,
                                       r.signIns);
      });
      break;
    }
    default:
      break;  // 13, 28, 37 and values outside the table carry nothing to read
  }
}

// The client state changes before any listener hears of the login, so each one finds the
// client logged in with the new phone number.
void protocol_enterpriseTeam::onTaxLogin(int32_t sender, byteStream& in) {
  const auto state = dm::getInstance();
  // readTaxLogin receives the head's sender and the phone number stored so far, along with the
  // stream.
  const auto r = EnterpriseAccountBodies::readTaxLogin(in, sender, state->phoneNumber);
  // Only a result of 0 replaces orgmsgid and phoneNumber; on a failure both keep their earlier
  // values.
  if (r.result == 0) {
    state->orgmsgid = r.orgmsgid;
    state->phoneNumber = r.phoneNumber;
  }
  // Any nonzero result clears isLogin, even when the client was logged in before this reply.
  state->isLogin = r.result == 0;
  // exInfos is passed as read, absent on failure, to the single delegate and then to the map.
  tellAll([&](EnterpriseTeamDelegate& l) { l.onGetTexLoginResult(r.result, r.orgid, r.version, r.exInfos); });
}

}  // namespace jq
