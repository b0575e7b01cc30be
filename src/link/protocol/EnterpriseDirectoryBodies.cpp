/*
 * Encodes the directory requests of packet 87 and decodes the server's directory answers. The
 * requests cover department and member changes, batch changes, fetches and company lookups. Every
 * writer brackets its fields with an EnterpriseRestLength, and the batch writers first check,
 * through fitsCountByte, that the record count fits, returning false with nothing written
 * otherwise. Answer readers take a result byte first and return on anything but 0; after a success
 * they read records through readRecords, which stops at the count byte or at the end of the
 * packet, whichever comes first. Member extras on sync pages are parsed as JSON only for app
 * versions past kJsonExtrasAfterVersion. The change notices read by readModifyStaff and
 * readDepartmentChanged carry no result byte.
 */
#include "link/protocol/EnterpriseDirectoryBodies.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/Json.h"
#include "foundation/SystemLog.h"
#include "foundation/Text.h"
#include "link/Loger.h"
#include "link/StringFormat.h"
#include "link/protocol/EnterpriseRestLength.h"

namespace jq {
namespace {

using Json = nlohmann::ordered_json;

bool fitsCountByte(size_t records, const char* what) {
  // Counts up to kMaxBatchRecords pass; larger batches are logged and refused, so no body is
  // started for them.
  if (records <= EnterpriseDirectoryBodies::kMaxBatchRecords) return true;
  Loger::err("batch of %zu %s refused: at most %zu go in one packet", records, what,
             EnterpriseDirectoryBodies::kMaxBatchRecords);
  return false;
}

// Texts that are not UTF-8 arrive as no text; the records hold "" for that.
std::string text8(byteStream& in) { return in.readInt8LengthString().value_or(""); }
std::string text16(byteStream& in) { return in.readInt16LengthString().value_or(""); }
std::string text32(byteStream& in) { return in.readInt32LengthString().value_or(""); }

std::string textOf(const std::optional<Json>& object, const char* key) {
  return plat::textForm(plat::jsonMember(object, key));
}

// Record counts travel as a signed byte: a negative one means no records. A garbled count
// must not conjure records out of a packet that has ended.
template <class Record, class ReadRecord>
std::vector<Record> readRecords(byteStream& in, ReadRecord readRecord) {
  // Signed: a count byte of zero or below runs the loop no times.
  const int8_t count = in.readInt8();
  std::vector<Record> records;
  // The end of the packet is checked before each record, so a count of 3 in a packet that ends
  // after the first record gives one record; a record cut midway is still read as byteStream gives
  // it.
  for (int8_t i = 0; i < count && in.rest() > 0; ++i) records.push_back(readRecord(in));
  return records;
}

// Members of lists and sync pages begin alike.
void readMemberHead(byteStream& in, MemberBeanModel& m) {
  m.jqid = in.readInt32();
  m.deptNo = text8(in);
  m.userid = text8(in);
  m.name = text8(in);
  m.phone = text8(in);
  m.tel = text8(in);
  m.job = text8(in);
  // The member type is a single signed byte.
  m.usertype = in.readInt8();
}

void readDepartmentHead(byteStream& in, DepartmentBeanModel& d) {
  d.parentNo = text8(in);
  d.no = text8(in);
  d.name = text8(in);
  d.userCount = in.readInt32();
}

// Reads the result byte; a failure is logged, and the caller then reads nothing more.
[[nodiscard]] int8_t readResult(byteStream& in, bool logResult) {
  const int8_t result = in.readInt8();
  // `logResult` only controls logging the value itself; a nonzero result is logged as a failure
  // either way.
  if (logResult) plat::systemLog(stringWithFormat("result:%d", result));
  if (result != 0) plat::systemLog("失败");
  return result;
}

// What each answer about the directory carries first after a success.
template <class Reply>
void readOrganisation(byteStream& in, Reply& reply) {
  reply.orgid = in.readInt32();
  reply.version = in.readInt32();
}

// Department and member pages of a sync begin alike.
template <class Page>
void readSyncHead(byteStream& in, Page& page) {
  // A sync head is the orgid and version, then the page's date, an Int32-length extras text and an
  // Int32 count; the records that follow are still bounded by readRecords' own count byte.
  readOrganisation(in, page);
  page.lastdate = in.readDouble();
  page.ex = text32(in);
  page.count = in.readInt32();
}

void writeDirectoryQuery(byteStream& out, int32_t orgid, int8_t userNoType,
                         std::string_view userno, std::string_view pass, std::string_view deptNo) {
  // The wire order is user number type, user number, password, orgid, then department number, each
  // text with a one-byte length.
  out.writeInt8(userNoType);
  out.writeInt8LengthString(userno);
  out.writeInt8LengthString(pass);
  out.writeInt32(orgid);
  out.writeInt8LengthString(deptNo);
}

}  // namespace

void EnterpriseDirectoryBodies::writeUpdateDepartment(byteStream& out, int32_t orgid,
                                                      int8_t operation, std::string_view parentNo,
                                                      std::string_view no, std::string_view name,
                                                      std::string_view additon) {
  EnterpriseRestLength rest(out);
  out.writeInt8(operation);
  out.writeInt32(orgid);
  out.writeInt8LengthString(parentNo);
  out.writeInt8LengthString(no);
  out.writeInt8LengthString(name);
  // Unlike the other texts, the extra text takes a four-byte length.
  out.writeInt32LengthString(additon);
  rest.close();
}

void EnterpriseDirectoryBodies::writeUpdateMember(
    byteStream& out, int32_t orgid, int8_t operation, std::string_view deptNo,
    std::string_view userid, std::string_view name, std::string_view phone, std::string_view tel,
    std::string_view pass, std::string_view job, int8_t usertype, std::string_view additon) {
  EnterpriseRestLength rest(out);
  out.writeInt8(operation);
  out.writeInt32(orgid);
  // The seven texts go in this order, each with a one-byte length.
  for (const std::string_view text : {deptNo, userid, name, phone, tel, pass, job}) {
    out.writeInt8LengthString(text);
  }
  out.writeInt8(usertype);
  out.writeInt32LengthString(additon);
  rest.close();
}

void EnterpriseDirectoryBodies::writeGetDepartmentInformation(byteStream& out, int32_t orgid) {
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  // An Int32 zero follows the orgid.
  out.writeInt32(0);
  rest.close();
}

void EnterpriseDirectoryBodies::writeGetMember(byteStream& out, int32_t orgid,
                                               std::string_view deptNo) {
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  out.writeInt8LengthString(deptNo);
  out.writeInt32(0);
  rest.close();
}

void EnterpriseDirectoryBodies::writeGetCompanyInformation(byteStream& out) {
  EnterpriseRestLength rest(out);
  // The body is a single Int32 zero.
  out.writeInt32(0);
  rest.close();
}

void EnterpriseDirectoryBodies::writeGetCompanyInformationWithPhone(byteStream& out,
                                                                    std::string_view phone) {
  Json query = Json::object();
  // The query is the JSON {"tel": phone}, written compact as an Int32-length text.
  query["tel"] = std::string(phone);
  EnterpriseRestLength rest(out);
  out.writeInt32LengthString(plat::writeCompact(query));
  rest.close();
}

bool EnterpriseDirectoryBodies::writeUpdateMembers(byteStream& out, int32_t orgid,
                                                   int8_t operation,
                                                   const std::vector<MemberBeanModel>& members) {
  if (!fitsCountByte(members.size(), "members")) return false;
  EnterpriseRestLength rest(out);
  out.writeInt8(operation);
  out.writeInt32(orgid);
  // The check above bounds the count that is written here as one byte.
  out.writeInt8(static_cast<int8_t>(members.size()));
  for (const MemberBeanModel& m : members) {
    for (const std::string_view text : {m.deptNo, m.userid, m.name, m.phone, m.tel}) {
      out.writeInt8LengthString(text);
    }
    // Every batch member is sent with kDefaultMemberPassword and kBatchMemberType, not with values
    // from `m`, followed by an Int32 zero.
    out.writeInt8LengthString(kDefaultMemberPassword);
    out.writeInt8LengthString(m.job);
    out.writeInt8(kBatchMemberType);
    out.writeInt32(0);
  }
  rest.close();
  return true;
}

bool EnterpriseDirectoryBodies::writeUpdateDepartments(
    byteStream& out, int32_t orgid, int8_t operation,
    const std::vector<DepartmentBeanModel>& departments) {
  if (!fitsCountByte(departments.size(), "departments")) return false;
  EnterpriseRestLength rest(out);
  out.writeInt8(operation);
  out.writeInt32(orgid);
  out.writeInt8(static_cast<int8_t>(departments.size()));
  for (const DepartmentBeanModel& d : departments) {
    out.writeInt8LengthString(d.parentNo);
    out.writeInt8LengthString(d.no);
    out.writeInt8LengthString(d.name);
    // Each department record ends with an Int32 zero.
    out.writeInt32(0);
  }
  rest.close();
  return true;
}

void EnterpriseDirectoryBodies::writeGetDepartmentAndMemberInformation(
    byteStream& out, int32_t orgid, int8_t userNoType, std::string_view userno,
    std::string_view pass, std::string_view deptNo, std::string_view addition) {
  EnterpriseRestLength rest(out);
  writeDirectoryQuery(out, orgid, userNoType, userno, pass, deptNo);
  out.writeInt32LengthString(addition);
  rest.close();
}

void EnterpriseDirectoryBodies::writeGetDepartmentAndMemberInformation(
    byteStream& out, int32_t orgid, int8_t userNoType, std::string_view userno,
    std::string_view pass, std::string_view deptNo, std::string_view addition, double lastdate) {
  EnterpriseRestLength rest(out);
  writeDirectoryQuery(out, orgid, userNoType, userno, pass, deptNo);
  out.writeDouble(lastdate);
  out.writeInt32LengthString(addition);
  // The rest length leaves out the eight-byte date, so it counts the same bytes as the form
  // without `lastdate`.
  rest.close(-static_cast<int32_t>(sizeof lastdate));
}

DirectoryUpdateReply EnterpriseDirectoryBodies::readDirectoryUpdate(byteStream& in) {
  DirectoryUpdateReply reply;
  // Reads the result byte directly, so nothing is logged for this answer.
  reply.result = in.readInt8();
  if (reply.result != 0) return reply;
  readOrganisation(in, reply);
  return reply;
}

DepartmentInformationReply EnterpriseDirectoryBodies::readDepartmentInformation(byteStream& in) {
  DepartmentInformationReply reply;
  reply.result = readResult(in, false);
  if (reply.result != 0) return reply;
  readOrganisation(in, reply);
  // This Int32 count is kept in the reply, while readRecords reads a separate count byte after it
  // to bound the loop.
  reply.count = in.readInt32();
  reply.departments = readRecords<DepartmentBeanModel>(in, [](byteStream& s) {
    DepartmentBeanModel d;
    readDepartmentHead(s, d);
    d.ex = text32(s);
    return d;
  });
  return reply;
}

MemberInformationReply EnterpriseDirectoryBodies::readMemberInformation(byteStream& in) {
  MemberInformationReply reply;
  reply.result = readResult(in, true);
  if (reply.result != 0) return reply;
  readOrganisation(in, reply);
  const int32_t total = in.readInt32();  // only logged: the listener is not told it
  reply.members = readRecords<MemberBeanModel>(in, [](byteStream& s) {
    MemberBeanModel m;
    readMemberHead(s, m);
    (void)s.readInt32LengthString();  // extras the listener is not told
    return m;
  });
  // Logs the Int32 total beside the number of records actually read, which can be smaller when the
  // packet ends early.
  plat::systemLog(stringWithFormat("成功：allCount是%d,count是%d", total,
                                   static_cast<int>(reply.members.size())));
  return reply;
}

CompanyInformationReply EnterpriseDirectoryBodies::readCompanyInformation(byteStream& in) {
  CompanyInformationReply reply;
  reply.result = readResult(in, true);
  if (reply.result != 0) return reply;
  // Company answers have no orgid and version head: the records come straight after the result.
  reply.companies = readRecords<CompanyBeanModel>(in, [](byteStream& s) {
    CompanyBeanModel c;
    c.orgid = s.readInt32();
    c.version = s.readInt32();
    c.shortName = text8(s);
    c.ex = text32(s);
    return c;
  });
  plat::systemLog(stringWithFormat("成功：orgCount是%d", static_cast<int>(reply.companies.size())));
  return reply;
}

DepartmentSyncPageReply EnterpriseDirectoryBodies::readDepartmentSyncPage(byteStream& in) {
  DepartmentSyncPageReply reply;
  reply.result = readResult(in, false);
  if (reply.result != 0) return reply;
  readSyncHead(in, reply);
  reply.departments = readRecords<DepartmentBeanModel>(in, [](byteStream& s) {
    DepartmentBeanModel d;
    readDepartmentHead(s, d);
    d.etype = s.readInt8();
    const std::optional<Json> extras = plat::parseObject(text32(s));
    // The integer "order" is stored as text, so an order of 5 gives "5".
    d.ex = std::to_string(plat::intValue(plat::jsonMember(extras, "order")));
    d.subDepartmentCount = plat::intValue(plat::jsonMember(extras, "deptcount"));
    return d;
  });
  return reply;
}

MemberSyncPageReply EnterpriseDirectoryBodies::readMemberSyncPage(byteStream& in,
                                                                  std::string_view appVersion) {
  MemberSyncPageReply reply;
  reply.result = readResult(in, false);
  if (reply.result != 0) return reply;
  readSyncHead(in, reply);
  // Strictly greater: an app version equal to kJsonExtrasAfterVersion still takes the raw form.
  const bool jsonExtras = plat::numericCompare(appVersion, kJsonExtrasAfterVersion) > 0;
  reply.members = readRecords<MemberBeanModel>(in, [jsonExtras](byteStream& s) {
    MemberBeanModel m;
    readMemberHead(s, m);
    m.etype = s.readInt8();
    const std::string extras = text32(s);
    // Empty extras leave every extra field at its default for both forms.
    if (extras.empty()) return m;
    if (!jsonExtras) {
      // Older app versions keep the raw extras text in `ex` without parsing it.
      m.ex = extras;
      return m;
    }
    const std::optional<Json> object = plat::parseObject(extras);
    m.ex = textOf(object, "order");
    m.address = textOf(object, "address");
    m.email = textOf(object, "email");
    m.picName = textOf(object, "picname");
    m.picType = textOf(object, "pictype");
    m.company = textOf(object, "company");
    return m;
  });
  return reply;
}

ModifyStaffReply EnterpriseDirectoryBodies::readModifyStaff(byteStream& in, int32_t sender) {
  ModifyStaffReply reply;
  reply.edittype = in.readInt8();
  reply.orgid = in.readInt32();
  MemberBeanModel& m = reply.member;
  // The JQ number is not in this body; it comes from the reply header's sender.
  m.jqid = sender;
  m.userid = text8(in);  // the member number comes before the department here
  m.deptNo = text8(in);
  m.name = text8(in);
  m.phone = text8(in);
  m.tel = text8(in);
  m.job = text8(in);
  m.usertype = in.readInt8();
  // Only the address, email, order and company are taken from these extras; the picture fields
  // stay empty.
  const std::optional<Json> extras = plat::parseObject(text32(in));
  m.address = textOf(extras, "address");
  m.email = textOf(extras, "email");
  m.ex = textOf(extras, "order");
  m.company = textOf(extras, "company");
  return reply;
}

DepartmentChangedReply EnterpriseDirectoryBodies::readDepartmentChanged(byteStream& in) {
  DepartmentChangedReply reply;
  reply.orgid = in.readInt32();
  // The whole change arrives as one Int16-length JSON text after the orgid.
  const std::optional<Json> change = plat::parseObject(text16(in));
  reply.edittype = plat::intValue(plat::jsonMember(change, "edittype"));
  reply.deptNo = textOf(change, "deptno");
  reply.parentNo = textOf(change, "parentno");
  reply.name = textOf(change, "name");
  reply.order = plat::intValue(plat::jsonMember(change, "order"));
  return reply;
}

}  // namespace jq
