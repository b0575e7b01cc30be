#include "link/protocol/protocol_enterpriseTeam.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "foundation/SystemLog.h"
#include "link/JqLog.h"
#include "link/StringFormat.h"
#include "link/core.h"
#include "link/dm.h"
#include "link/protocol/AccountLoginRequest.h"
#include "link/protocol/EnterpriseAccountBodies.h"
#include "link/protocol/EnterpriseChatBodies.h"

namespace jq {
namespace {

// The TCP link's flags as the server's table gives them; bit 1 means nothing to the link.
constexpr int kNoLogin = 0;
constexpr int kNeedAuth = 1;
constexpr int kNoLoginMarked = 2;
constexpr int kNeedAuthMarked = 3;

int32_t myJqid() { return dm::getInstance()->jqid; }

}  // namespace

std::string protocol_enterpriseTeam::classNameOf(const EnterpriseTeamDelegate& listener) {
  const char* mangled = typeid(listener).name();
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

void protocol_enterpriseTeam::addDelegate(const std::shared_ptr<EnterpriseTeamDelegate>& listener) {
  if (listener) delegates_[classNameOf(*listener)] = listener;
}

void protocol_enterpriseTeam::removeDelegate(const EnterpriseTeamDelegate& listener) {
  delegates_.erase(classNameOf(listener));
}

void protocol_enterpriseTeam::writeEnvelope(byteStream& out, int32_t sender,
                                            EnterpriseSubtype subType) {
  out.writeInt8(kType);
  out.writeInt32(sender);
  out.writeInt8(static_cast<int8_t>(subType));
}

int protocol_enterpriseTeam::send(const byteStream& packet, int flag) {
  return core::getInstance()->tcp()->writeData(packet.getData(), packet.length(), flag);
}

int protocol_enterpriseTeam::registEnterpriseTeamWithName(
    std::string_view name, int8_t operation, int32_t orgid, std::string_view shortname,
    std::string_view ManagePass, std::string_view UserPass, std::string_view createname,
    std::string_view createtel, std::string_view createphone, const nlohmann::ordered_json& ex) {
  byteStream out;
  writeEnvelope(out, myJqid(), EnterpriseSubtype::Regist);
  EnterpriseAccountBodies::writeRegist(out, name, operation, orgid, shortname, ManagePass, UserPass,
                                       createname, createtel, createphone, ex);
  return send(out, kNoLogin);
}

int protocol_enterpriseTeam::loginEnterpriseTeamWithOrgid(int32_t orgid, std::string_view Pass) {
  byteStream out;
  writeEnvelope(out, myJqid(), EnterpriseSubtype::Login);
  EnterpriseAccountBodies::writeLogin(out, orgid, Pass);
  return send(out, kNeedAuth);
}

int protocol_enterpriseTeam::useSubServerloginEnterpriseTeamWithOrgid(int32_t orgid,
                                                                       std::string_view userid,
                                                                       std::string_view Pass) {
  byteStream out;
  writeEnvelope(out, myJqid(), EnterpriseSubtype::SubServerLogin);
  EnterpriseAccountBodies::writeSubServerLogin(out, orgid, userid, Pass);
  return send(out, kNeedAuth);
}

int protocol_enterpriseTeam::updatePassWordWithOrgid(int32_t orgid, std::string_view userid,
                                                     int8_t edittype, std::string_view oldpass,
                                                     std::string_view pass) {
  byteStream out;
  writeEnvelope(out, myJqid(), EnterpriseSubtype::PassWord);
  EnterpriseAccountBodies::writePassWord(out, orgid, userid, edittype, oldpass, pass);
  return send(out, kNeedAuth);
}

int protocol_enterpriseTeam::TaxLogin(int32_t orgid, std::string_view password,
                                      std::string_view accountNum, std::string_view addition) {
  dm::getInstance()->myOrgid = orgid;
  const plat::Bytes packet = AccountLoginRequest::write(orgid, password, accountNum, addition);
  // Logged as written; the password never reaches the log.
  byteStream written(packet);
  written.setCur(14);  // past the head, the rest length and the organisation id
  const int kind = written.readInt8();
  const std::string account = written.readInt8LengthString().value_or("");
  JqLog::i("Protocol_Tax_Login TaxLogin accountType:%i username:%s password:%s length:%i", kind,
           account.c_str(), "***", static_cast<int>(packet.size()));
  const auto& tcp = core::getInstance()->tcp();
  tcp->closeSocket();
  return tcp->writeData(packet.data(), static_cast<int32_t>(packet.size()), kNoLogin);
}

int protocol_enterpriseTeam::getCompanyType() {
  byteStream out;
  writeEnvelope(out, myJqid(), EnterpriseSubtype::CompanyType);
  EnterpriseAccountBodies::writeCompanyType(out);
  return send(out, kNoLoginMarked);
}

int protocol_enterpriseTeam::SendChatMsg(std::string_view msg, int32_t to, std::string_view UUID,
                                         int8_t type, const std::vector<std::string>& extraInfo,
                                         std::string_view uuidList) {
  const auto state = dm::getInstance();
  byteStream out;
  writeEnvelope(out, state->jqid, EnterpriseSubtype::ChatMsg);
  if (!EnterpriseChatBodies::writeChatMsg(out, state->myOrgid, msg, to, UUID, type, extraInfo,
                                          uuidList)) {
    JqLog::e("SendChatMsg: not a UUID: %.*s", static_cast<int>(UUID.size()), UUID.data());
    return 0;
  }
  return send(out, kNeedAuth);
}

int protocol_enterpriseTeam::sendCustomToJqid(int32_t jqid, int8_t Type, std::string_view UUID) {
  const auto state = dm::getInstance();
  byteStream out;
  writeEnvelope(out, state->jqid, EnterpriseSubtype::CustomMsg);
  if (!EnterpriseChatBodies::writeCustomMsg(out, state->myOrgid, jqid, Type, UUID)) {
    JqLog::e("sendCustomToJqid: not a UUID: %.*s", static_cast<int>(UUID.size()), UUID.data());
    return 0;
  }
  return send(out, kNeedAuthMarked);
}

int protocol_enterpriseTeam::getSameAccountNumberOnlineWithOrgid(int32_t orgid, int32_t GetJqid) {
  byteStream out;
  writeEnvelope(out, myJqid(), EnterpriseSubtype::SameAccountOnline);
  EnterpriseChatBodies::writeSameAccountOnline(out, orgid, GetJqid);
  return send(out, kNeedAuth);
}

int protocol_enterpriseTeam::getPersonalRoamMessageWithOrgid(int32_t orgid,
                                                             std::string_view JSONCondition) {
  byteStream out;
  writeEnvelope(out, myJqid(), EnterpriseSubtype::PersonalRoamMessage);
  EnterpriseChatBodies::writeRoamMessage(out, orgid, JSONCondition);
  return send(out, kNeedAuth);
}

int protocol_enterpriseTeam::getGroupRoamMessageWithOrgid(int32_t orgid,
                                                          std::string_view JSONCondition) {
  byteStream out;
  writeEnvelope(out, myJqid(), EnterpriseSubtype::GroupRoamMessage);
  EnterpriseChatBodies::writeRoamMessage(out, orgid, JSONCondition);
  return send(out, kNeedAuth);
}

int protocol_enterpriseTeam::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream in(data, length);
  const int packetType = in.readInt8();
  const int32_t sender = in.readInt32();
  const auto subType = static_cast<EnterpriseSubtype>(in.readInt8());
  JqLog::i("enterprise pt:%d,type:%d,jqid===%d", packetType, static_cast<int>(subType), sender);
  dispatch(subType, sender, in);
  // A chat message is left for the objects after this one as well.
  return subType == EnterpriseSubtype::ChatMsg ? 0 : 1;
}

// Sub-types without a case here (the directory, head-image, customer and sign-in ones among
// them, until they are wired) are consumed without a callback.
void protocol_enterpriseTeam::dispatch(EnterpriseSubtype subType, int32_t sender, byteStream& in) {
  using Bodies = EnterpriseAccountBodies;
  using Chat = EnterpriseChatBodies;
  using D = EnterpriseTeamDelegate;
  switch (subType) {
    case EnterpriseSubtype::Regist: {
      const auto r = Bodies::readRegist(in);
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
      onTaxLogin(sender, in);
      break;
    case EnterpriseSubtype::CompanyType: {
      const auto r = Bodies::readCompanyType(in);
      const auto call = [&](D& l) { l.onGetCompanyTypeWithResult(r.result, r.CompanyTypes); };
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
      const auto r = Chat::readChatMsg(in);
      tellAll([&](D& l) {
        l.onGetChatMsg(sender, r.msg, r.UUID, r.type, r.extraInfo, r.chatTime, r.uuidList);
      });
      break;
    }
    case EnterpriseSubtype::SameAccountOnlineOrOffline: {
      const auto r = Chat::readSameAccountNotice(in);
      tellDelegates([&](D& l) {
        l.onGetSameAccountNumberOnlineOrOfflineWithType(r.type, r.orgid, r.Uuid, r.Name,
                                                        r.Platform);
      });
      break;
    }
    case EnterpriseSubtype::SameAccountOnline: {
      const auto r = Chat::readSameAccountOnline(in);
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
      break;
  }
}

// The client state changes before any listener hears of the login, so each one finds the
// client logged in with the new phone number.
void protocol_enterpriseTeam::onTaxLogin(int32_t sender, byteStream& in) {
  const auto state = dm::getInstance();
  const auto r = EnterpriseAccountBodies::readTaxLogin(in, sender, state->phoneNumber);
  if (r.result == 0) {
    state->orgmsgid = r.orgmsgid;
    state->phoneNumber = r.phoneNumber;
  }
  state->isLogin = r.result == 0;
  tellAll([&](EnterpriseTeamDelegate& l) { l.onGetTexLoginResult(r.result, r.orgid, r.version, r.exInfos); });
}

}  // namespace jq
