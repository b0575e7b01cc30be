/*
 * Builds the byte bodies of the directory packets 87. Each function writes the common head through
 * EnterprisePackets::writeHead, then its fields with jq::byteStream, taking records and counts
 * from a DirectoryBook. The helpers here keep record layouts shared: member and department heads
 * are written alike in lists and sync pages. Lists cap their records at kMostRecords while still
 * stating the full total. Extra fields travel as compact JSON text built with ordered_json, so
 * keys keep the order they are written in.
 */
#include "testing/server/DirectoryPackets.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "foundation/Json.h"
#include "link/byteStream.h"
#include "testing/server/EnterprisePackets.h"

namespace jqtest {
namespace {

using Json = nlohmann::ordered_json;

// First byte of list and page answers; no other value is written.
constexpr int8_t kSuccess = 0;

// What a member record carries beyond its fixed fields.
std::string memberExtras(const DemoMember& member) {
  // picname and pictype are always sent empty.
  return plat::writeCompact({{"order", member.order},
                             {"address", member.address},
                             {"email", member.email},
                             {"picname", ""},
                             {"pictype", ""},
                             {"company", member.company}});
}

// Example: 300 records give a count byte of 127 while the caller writes 300 as the total, and only
// 127 records follow.
int8_t countByte(size_t records) { return static_cast<int8_t>(std::min(records, DirectoryPackets::kMostRecords)); }

void writeMemberHead(jq::byteStream& out, const DemoMember& member) {
  out.writeInt32(member.jqid);
  // Six one-byte-length strings in this fixed order; the password is not written.
  for (const std::string* text : {&member.deptno, &member.userid, &member.name, &member.phone, &member.tel, &member.job}) {
    out.writeInt8LengthString(*text);
  }
  out.writeInt8(member.usertype);
}

void writeDepartmentHead(jq::byteStream& out, const DirectoryBook& book, const DemoDepartment& department) {
  out.writeInt8LengthString(department.parentno);
  out.writeInt8LengthString(department.no);
  out.writeInt8LengthString(department.name);
  // The department's member count comes from the book, not from the record.
  out.writeInt32(book.userCount(department.no));
}

void writePageHead(jq::byteStream& out, const DirectoryBook& book, double lastdate, size_t total, size_t count) {
  out.writeInt8(kSuccess);
  out.writeInt32(book.orgid());
  out.writeInt32(book.version());
  out.writeDouble(lastdate);
  // An always-empty int32-length text fills this slot.
  out.writeInt32LengthString("");
  // total is the whole set being synced, while the count byte covers only this page's records.
  out.writeInt32(static_cast<int32_t>(total));
  out.writeInt8(countByte(count));
}

// Field order of one entry of a search answer's "userlist"; ordered_json keeps it.
Json person(const DemoMember& member) {
  return {{"jqid", member.jqid},       {"deptno", member.deptno},   {"userid", member.userid},
          {"name", member.name},       {"phone", member.phone},     {"tel", member.tel},
          {"job", member.job},         {"usertype", member.usertype}, {"address", member.address},
          {"email", member.email},     {"company", member.company}, {"order", member.order}};
}

}  // namespace

plat::Bytes DirectoryPackets::updateResult(int8_t subType, int32_t sender, int8_t result, int32_t orgid,
                                           int32_t version) {
  jq::byteStream out;
  // sender is whoever the caller names: the requester for 4, 10 and 11, the edited member or 0 for
  // 5.
  EnterprisePackets::writeHead(out, sender, subType);
  out.writeInt8(result);
  out.writeInt32(orgid);
  out.writeInt32(version);
  return out.toBytes();
}

plat::Bytes DirectoryPackets::departments(int32_t sender, const DirectoryBook& book) {
  const auto all = book.departments();
  jq::byteStream out;
  EnterprisePackets::writeHead(out, sender, kDepartments);
  out.writeInt8(kSuccess);
  out.writeInt32(book.orgid());
  out.writeInt32(book.version());
  // The full number of departments precedes the capped count byte, so with 200 departments the
  // client reads 200 but only the first 127 records follow.
  out.writeInt32(static_cast<int32_t>(all.size()));
  out.writeInt8(countByte(all.size()));
  for (size_t i = 0; i < std::min(all.size(), kMostRecords); ++i) {
    writeDepartmentHead(out, book, all[i]);
    // The order is sent as decimal text, e.g. order 3 as "3".
    out.writeInt32LengthString(std::to_string(all[i].order));
  }
  return out.toBytes();
}

plat::Bytes DirectoryPackets::members(int32_t sender, const DirectoryBook& book, std::string_view deptno) {
  std::vector<DemoMember> inDepartment;
  for (const DemoMember& member : book.members()) {
    // Exact match on the department number; members of its subdepartments are not included.
    if (member.deptno == deptno) inDepartment.push_back(member);
  }
  jq::byteStream out;
  EnterprisePackets::writeHead(out, sender, kMembers);
  out.writeInt8(kSuccess);
  out.writeInt32(book.orgid());
  out.writeInt32(book.version());
  out.writeInt32(static_cast<int32_t>(inDepartment.size()));
  out.writeInt8(countByte(inDepartment.size()));
  for (size_t i = 0; i < std::min(inDepartment.size(), kMostRecords); ++i) {
    writeMemberHead(out, inDepartment[i]);
    out.writeInt32LengthString(memberExtras(inDepartment[i]));
  }
  return out.toBytes();
}

plat::Bytes DirectoryPackets::companies(int32_t sender, const DirectoryBook* book) {
  jq::byteStream out;
  EnterprisePackets::writeHead(out, sender, kCompanies);
  out.writeInt8(kSuccess);
  // Count byte: one organisation, or none when no book is given, in which case nothing follows.
  out.writeInt8(book ? 1 : 0);
  if (book) {
    out.writeInt32(book->orgid());
    out.writeInt32(book->version());
    out.writeInt8LengthString(book->shortname());
    out.writeInt32LengthString("");
  }
  return out.toBytes();
}

plat::Bytes DirectoryPackets::departmentPage(int32_t sender, const DirectoryBook& book, double lastdate, size_t total,
                                             std::span<const DemoDepartment> page) {
  jq::byteStream out;
  // Department pages use sub-type 14 and member pages 15, with identical page heads.
  EnterprisePackets::writeHead(out, sender, kSync);
  writePageHead(out, book, lastdate, total, page.size());
  // page.first caps the records written at 127 even if a longer span is passed.
  for (const DemoDepartment& department : page.first(std::min(page.size(), kMostRecords))) {
    writeDepartmentHead(out, book, department);
    out.writeInt8(department.etype);
    out.writeInt32LengthString(
        plat::writeCompact({{"order", department.order}, {"deptcount", book.subDepartmentCount(department.no)}}));
  }
  return out.toBytes();
}

plat::Bytes DirectoryPackets::memberPage(int32_t sender, const DirectoryBook& book, double lastdate, size_t total,
                                         std::span<const DemoMember> page) {
  jq::byteStream out;
  EnterprisePackets::writeHead(out, sender, kMemberPage);
  writePageHead(out, book, lastdate, total, page.size());
  for (const DemoMember& member : page.first(std::min(page.size(), kMostRecords))) {
    writeMemberHead(out, member);
    out.writeInt8(member.etype);
    out.writeInt32LengthString(memberExtras(member));
  }
  return out.toBytes();
}

plat::Bytes DirectoryPackets::modifyStaff(int32_t orgid, const DemoMember& member) {
  jq::byteStream out;
  // The head names the member, not the editor.
  EnterprisePackets::writeHead(out, member.jqid, kModifyStaff);
  out.writeInt8(member.etype);
  out.writeInt32(orgid);
  // The member number comes before the department here.
  for (const std::string* text : {&member.userid, &member.deptno, &member.name, &member.phone, &member.tel, &member.job}) {
    out.writeInt8LengthString(*text);
  }
  out.writeInt8(member.usertype);
  // Unlike list records, this JSON has no picname or pictype.
  out.writeInt32LengthString(plat::writeCompact(
      {{"address", member.address}, {"email", member.email}, {"order", member.order}, {"company", member.company}}));
  return out.toBytes();
}

plat::Bytes DirectoryPackets::departmentChanged(int32_t editor, int32_t orgid, const DemoDepartment& department) {
  jq::byteStream out;
  EnterprisePackets::writeHead(out, editor, kDepartmentChanged);
  out.writeInt32(orgid);
  // The JSON goes in an int16-length text; edittype carries the department's etype.
  out.writeInt16LengthString(plat::writeCompact({{"edittype", department.etype},
                                                 {"deptno", department.no},
                                                 {"parentno", department.parentno},
                                                 {"name", department.name},
                                                 {"order", department.order}}));
  return out.toBytes();
}

plat::Bytes DirectoryPackets::searchPeople(int32_t sender, int32_t orgid, std::span<const DemoMember> found) {
  Json list = Json::array();
  for (const DemoMember& member : found) list.push_back(person(member));
  jq::byteStream out;
  EnterprisePackets::writeHead(out, sender, kSearchPeople);
  out.writeInt32(orgid);
  // allcount equals the number of entries in userlist, and this list is not capped at
  // kMostRecords.
  out.writeInt16LengthString(plat::writeCompact({{"allcount", found.size()}, {"userlist", std::move(list)}}));
  return out.toBytes();
}

}  // namespace jqtest
