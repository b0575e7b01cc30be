/*
 * Writes and reads the bodies of the enterprise account operations: registering an organisation,
 * logging into it or its sub-server, changing a password, listing organisation types, and the tax
 * login reply. Writers put fields into a byteStream in a fixed order, mostly between building an
 * EnterpriseRestLength and calling its close(). Most readers take the result byte first and stop
 * on failure, leaving the other reply fields at their defaults. readLogin and readSubServerLogin
 * share readOrganisation for the organisation block they have in common.
 */
#include "link/protocol/EnterpriseAccountBodies.h"

#include "foundation/Json.h"
#include "foundation/SystemLog.h"
#include "link/Loger.h"
#include "link/StringFormat.h"
#include "link/protocol/EnterpriseRestLength.h"

namespace jq {
namespace {

constexpr const char* kFile = "src/link/protocol/EnterpriseAccountBodies.cpp";

// A missing or unreadable string reads as "", so reply fields never hold an empty optional.
std::string text8(byteStream& in) { return in.readInt8LengthString().value_or(""); }

// [name, order] of one of the organisation's entry points; empty when the JSON has none.
nlohmann::ordered_json nameAndOrder(const nlohmann::ordered_json* entry) {
  // Gives [] for a missing or non-object entry, otherwise a two-element [name, order] in which ""
  // and 0 fill absent keys.
  nlohmann::ordered_json pair = nlohmann::ordered_json::array();
  if (entry == nullptr || !entry->is_object()) return pair;
  pair.push_back(entry->contains("name") ? entry->at("name") : nlohmann::ordered_json(""));
  pair.push_back(entry->contains("order") ? entry->at("order") : nlohmann::ordered_json(0));
  return pair;
}

}  // namespace

void EnterpriseAccountBodies::writeRegist(byteStream& out, std::string_view name, int8_t operation,
                                          int32_t orgid, std::string_view shortname,
                                          std::string_view ManagePass, std::string_view UserPass,
                                          std::string_view createname, std::string_view createtel,
                                          std::string_view createphone,
                                          const nlohmann::ordered_json& ex) {
  EnterpriseRestLength rest(out);
  out.writeInt8(operation);
  out.writeInt32(orgid);
  out.writeInt8LengthString(name);
  out.writeInt8LengthString(shortname);
  out.writeInt8(0);
  out.writeInt8(0);
  out.writeInt32(4665);
  out.writeInt8LengthString(ManagePass);
  out.writeInt8LengthString(UserPass);
  out.writeInt8LengthString(createname);
  out.writeInt8LengthString(createtel);
  out.writeInt8LengthString(createphone);
  // A null ex is sent as a zero-length string rather than the text null.
  out.writeInt32LengthString(ex.is_null() ? std::string() : plat::writeCompact(ex));
  rest.close();
}

void EnterpriseAccountBodies::writeLogin(byteStream& out, int32_t orgid, std::string_view Pass) {
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  out.writeInt8LengthString(Pass);
  out.writeInt32(0);
  rest.close();
}

void EnterpriseAccountBodies::writeSubServerLogin(byteStream& out, int32_t orgid,
                                                  std::string_view userid, std::string_view Pass) {
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  out.writeInt8LengthString(userid);
  out.writeInt8LengthString(Pass);
  out.writeInt32(0);
  rest.close();
}

void EnterpriseAccountBodies::writePassWord(byteStream& out, int32_t orgid, std::string_view userid,
                                            int8_t edittype, std::string_view oldpass,
                                            std::string_view pass) {
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  out.writeInt8LengthString(userid);
  out.writeInt8(edittype);
  out.writeInt8LengthString(oldpass);
  out.writeInt8LengthString(pass);
  rest.close();
}

// No EnterpriseRestLength wraps this body; it is just two zero int32 fields.
void EnterpriseAccountBodies::writeCompanyType(byteStream& out) {
  out.writeInt32(0);
  out.writeInt32(0);
}

RegistReply EnterpriseAccountBodies::readRegist(byteStream& in) {
  RegistReply reply;
  reply.result = in.readInt8();
  plat::systemLog(stringWithFormat("result:%d", reply.result));
  // On failure orgid and version stay 0 and the rest of the stream is left unread.
  if (reply.result != 0) {
    plat::systemLog("失败");
    return reply;
  }
  reply.orgid = in.readInt32();
  reply.version = in.readInt32();
  plat::systemLog(stringWithFormat("成功：orgid是%d", reply.orgid));
  return reply;
}

void EnterpriseAccountBodies::readOrganisation(byteStream& in, OrganisationLoginReply& reply) {
  reply.usertype = in.readInt8();
  reply.orgid = in.readInt32();
  reply.version = in.readInt32();
  reply.name = text8(in);
  reply.shortname = text8(in);
  in.readInt8();  // server type, address and port: the link keeps its own
  (void)in.readInt8LengthString();
  in.readInt32();
}

OrganisationLoginReply EnterpriseAccountBodies::readLogin(byteStream& in) {
  OrganisationLoginReply reply;
  reply.result = in.readInt8();
  if (reply.result != 0) {
    Loger::warningAt(kFile, __LINE__, "登录企业 失败");
    return reply;
  }
  readOrganisation(in, reply);
  return reply;
}

OrganisationLoginReply EnterpriseAccountBodies::readSubServerLogin(byteStream& in) {
  OrganisationLoginReply reply;
  reply.result = in.readInt8();
  if (reply.result != 0) {
    plat::systemLog("失败");
    return reply;
  }
  readOrganisation(in, reply);
  (void)in.readInt32LengthString();
  const auto json = plat::parseObject(in.readInt16LengthString().value_or(""));
  reply.orgmsgid = plat::intValue(plat::jsonMember(json, "orgmsgid"));
  return reply;
}

PassWordReply EnterpriseAccountBodies::readPassWord(byteStream& in) {
  // The reply carries orgid, userid and edittype ahead of the result byte, so they are read first;
  // on failure all but result are reset to defaults.
  PassWordReply read;
  read.orgid = in.readInt32();
  read.userid = text8(in);
  read.edittype = in.readInt8();
  read.result = in.readInt8();
  plat::systemLog(stringWithFormat("result:%d", read.result));
  if (read.result != 0) {
    plat::systemLog("失败");
    return {.result = read.result};
  }
  plat::systemLog("成功：userid是" + read.userid);
  return read;
}

CompanyTypeReply EnterpriseAccountBodies::readCompanyType(byteStream& in) {
  CompanyTypeReply reply;
  reply.result = in.readInt8();
  const int count = in.readInt8();
  plat::systemLog(stringWithFormat("orgTypeCount是%d", count));
  // The loop also stops when the stream runs out, so a count larger than the entries sent yields
  // only the entries present; the count is read even when result is nonzero.
  for (int i = 0; i < count && in.rest() > 0; ++i) {
    CompanyTypeBeanModel type;
    type.companyTypeID = in.readInt32();
    type.companyTypeName = text8(in);
    type.ex = in.readInt32LengthString().value_or("");
    reply.CompanyTypes.push_back(std::move(type));
  }
  return reply;
}

TaxLoginReply EnterpriseAccountBodies::readTaxLogin(byteStream& in, int32_t sender,
                                                    const std::string& knownPhoneNumber) {
  TaxLoginReply reply;
  reply.phoneNumber = knownPhoneNumber;
  reply.result = in.readInt8();
  if (reply.result != 0) return reply;

  // exInfos gathers the header fields under keys ending in _num, _str or _data, together with
  // chosen JSON members; orgid and version go to the reply's own fields instead.
  nlohmann::ordered_json infos = nlohmann::ordered_json::object();
  infos["usertype_num"] = in.readInt8();
  reply.orgid = in.readInt32();
  reply.version = in.readInt32();
  infos["name_str"] = text8(in);
  infos["shortname_str"] = text8(in);
  infos["servertype_num"] = in.readInt8();
  infos["ip_str"] = text8(in);
  infos["port_num"] = in.readInt32();
  infos["getkeyurl_str"] = in.readInt16LengthString().value_or("");
  // The block is read with a 4-byte length and kept as raw binary JSON; a failed read stores an
  // empty binary.
  infos["ex_data"] = nlohmann::ordered_json::binary(in.readData(in.readInt32()).value_or(plat::Bytes{}));
  // The packet's sender comes in from the caller; it is not read from this body.
  infos["jqid_num"] = sender;

  const auto json = plat::parseObject(in.readInt16LengthString().value_or(""));
  reply.orgmsgid = plat::intValue(plat::jsonMember(json, "orgmsgid"));
  // A reply without a phone number must not make the session forget the one it has.
  if (const auto* phone = plat::jsonMember(json, "phone")) reply.phoneNumber = plat::textForm(phone);

  const auto* orgtype = plat::jsonMember(json, "orgtype");
  if (orgtype != nullptr) infos["orgtype"] = *orgtype;
  // Each entry point becomes [name, order] only when orgtype is present; otherwise all four are
  // written as [], so the keys always exist.
  for (const char* key : {"homepage", "address", "msg", "setup"})
    infos[key] = nameAndOrder(orgtype != nullptr ? plat::jsonMember(json, key) : nullptr);
  // The phone number is stored only when non-empty, whether it came from the JSON or from the
  // caller.
  if (!reply.phoneNumber.empty()) infos["phoneNumber"] = reply.phoneNumber;
  if (const auto* uuidlist = plat::jsonMember(json, "uuidlist")) infos["uuidlist"] = *uuidlist;
  reply.exInfos = std::move(infos);
  return reply;
}

}  // namespace jq
