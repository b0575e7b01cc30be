/*
 * Answers the directory sub-types of packets 87 from one DirectoryBook. handle reads the envelope,
 * then one method per sub-type reads the rest of the body with the same FieldReader, edits or
 * queries book_, and answers through courier_. Edits are tried only when the request's orgid is
 * the book's, and are answered to the sender with a result byte and the book's version. Each
 * applied record is then pushed to the other logged-in members, and the answer goes out before any
 * push. A body cut short is dropped without an answer.
 */
#include "testing/server/DirectoryDesk.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "testing/server/DirectoryPackets.h"
#include "testing/server/Paging.h"
#include "testing/server/RequestEnvelope.h"

namespace jqtest {
namespace {

using Json = nlohmann::ordered_json;

// Result byte of an edit answer: 0 when the edit, or every record of a batch, was applied; 1 when
// any was refused or the orgid was not the book's.
constexpr int8_t kDone = 0;
constexpr int8_t kRefused = 1;

// Sub-types this desk takes; handle returns false for any other, so the packet is left to another
// service.
constexpr int8_t kServed[] = {DirectoryPackets::kUpdateDepartment, DirectoryPackets::kUpdateMember,
                              DirectoryPackets::kDepartments,      DirectoryPackets::kMembers,
                              DirectoryPackets::kCompanies,        DirectoryPackets::kUpdateMembers,
                              DirectoryPackets::kUpdateDepartments, DirectoryPackets::kSync,
                              DirectoryPackets::kSearchPeople};

// The order an edit's extra text gives: its "order" when it is JSON, else the sort text itself.
std::optional<int32_t> orderOf(const std::string& extra) {
  // Only a JSON object counts here; an object without "order" gives nullopt, and the plain-text
  // branch below is not tried for it.
  if (const auto json = plat::parseObject(extra)) {
    const Json* order = plat::jsonMember(*json, "order");
    return order ? std::optional<int32_t>(plat::intValue(order)) : std::nullopt;
  }
  // Plain text must start with a digit, so "7" is handed on while an empty text, "-7" or " 7" give
  // no order.
  if (extra.empty() || !std::isdigit(static_cast<unsigned char>(extra.front()))) return std::nullopt;
  // The text is wrapped as a JSON string so the same plat::intValue conversion used for the JSON
  // case reads it.
  const Json text = extra;
  return plat::intValue(&text);
}

// Takes the parse result as it is, so a failed parse and a missing key both reach plat::textForm
// through plat::jsonMember.
std::string textOf(const std::optional<Json>& json, const char* key) { return plat::textForm(plat::jsonMember(json, key)); }

struct DepartmentChange {
  DemoDepartment department;
  // nullopt when the extra text gives no order; it is handed to the book's edit as is.
  std::optional<int32_t> order;
};

struct MemberChange {
  DemoMember member;
  std::optional<int32_t> order;
};

// Single edits and batches write a department alike: parent, number, name, extra text.
DepartmentChange readDepartment(FieldReader& in) {
  DepartmentChange change;
  // Fields are read in wire order; reading them in another order would misread every later field,
  // batch records included.
  change.department.parentno = in.text8();
  change.department.no = in.text8();
  change.department.name = in.text8();
  change.order = orderOf(in.text32());
  return change;
}

// And a member: department, member number, name, mobile, office phone, password, job, type,
// extra JSON.
MemberChange readMember(FieldReader& in) {
  MemberChange change;
  DemoMember& member = change.member;
  member.deptno = in.text8();
  member.userid = in.text8();
  member.name = in.text8();
  member.phone = in.text8();
  member.tel = in.text8();
  member.password = in.text8();
  member.job = in.text8();
  member.usertype = in.int8();
  // The extra text is kept whole because it is parsed twice: here for address, email and company,
  // and again by orderOf for the order.
  const std::string extra = in.text32();
  const auto json = plat::parseObject(extra);
  member.address = textOf(json, "address");
  member.email = textOf(json, "email");
  member.company = textOf(json, "company");
  change.order = orderOf(extra);
  return change;
}

}  // namespace

bool DirectoryDesk::handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) {
  // Byte 5 holds the sub-type, so shorter packets are not this desk's.
  if (packet.size() < 6) return false;
  const auto subType = static_cast<int8_t>(packet[5]);
  if (std::find(std::begin(kServed), std::end(kServed), subType) == std::end(kServed)) return false;
  FieldReader in(packet);
  RequestEnvelope envelope;
  // Once the sub-type is served, the packet counts as handled even when its envelope cannot be
  // read; such a packet gets no answer.
  if (!envelope.read(in, subType)) return true;
  switch (subType) {
    case DirectoryPackets::kUpdateDepartment:
      editDepartment(jqid, from, in);
      break;
    case DirectoryPackets::kUpdateMember:
      editMember(jqid, from, in);
      break;
    case DirectoryPackets::kDepartments:
      courier_.answer(from, DirectoryPackets::departments(jqid, book_));
      break;
    case DirectoryPackets::kMembers:
      answerMembers(jqid, from, in);
      break;
    case DirectoryPackets::kCompanies:
      // The companies answer is keyed by the envelope's sender rather than jqid, and
      // answerCompanies looks that number up in the book.
      answerCompanies(envelope.sender, from, in);
      break;
    case DirectoryPackets::kUpdateMembers:
      editMembers(jqid, from, in);
      break;
    case DirectoryPackets::kUpdateDepartments:
      editDepartments(jqid, from, in);
      break;
    case DirectoryPackets::kSync:
      answerSync(jqid, from, in);
      break;
    default:
      // Only kSearchPeople reaches here, since kServed filtered every other sub-type.
      answerSearch(jqid, from, in);
      break;
  }
  return true;
}

void DirectoryDesk::editDepartment(int32_t jqid, const Destination& from, FieldReader& in) {
  const int8_t operation = in.int8();
  const int32_t orgid = in.int32();
  const DepartmentChange change = readDepartment(in);
  // A short body is dropped with no edit and no answer.
  if (!in.ok()) return;
  // An edit for another organisation is not tried and is answered as refused.
  const DemoDepartment* done =
      orgid == book_.orgid() ? book_.editDepartment(operation, change.department, change.order) : nullptr;
  courier_.answer(from, DirectoryPackets::updateResult(DirectoryPackets::kUpdateDepartment, jqid,
                                                       done ? kDone : kRefused, orgid, book_.version()));
  // Pushed only after the answer, and only when the book returned the edited department.
  if (done) pushToOthers(jqid, DirectoryPackets::departmentChanged(jqid, orgid, *done));
}

void DirectoryDesk::editMember(int32_t jqid, const Destination& from, FieldReader& in) {
  const int8_t operation = in.int8();
  const int32_t orgid = in.int32();
  const MemberChange change = readMember(in);
  if (!in.ok()) return;
  const DemoMember* done = orgid == book_.orgid() ? book_.editMember(operation, change.member, change.order) : nullptr;
  // The answer's header names the member edited.
  courier_.answer(from, DirectoryPackets::updateResult(DirectoryPackets::kUpdateMember, done ? done->jqid : 0,
                                                       done ? kDone : kRefused, orgid, book_.version()));
  // The push's head names the edited member, while pushToOthers skips the editor's own jqid.
  if (done) pushToOthers(jqid, DirectoryPackets::modifyStaff(orgid, *done));
}

void DirectoryDesk::editMembers(int32_t jqid, const Destination& from, FieldReader& in) {
  const int8_t operation = in.int8();
  const int32_t orgid = in.int32();
  // The client sends up to 255 records under this one-byte count.
  const int count = static_cast<uint8_t>(in.int8());
  std::vector<MemberChange> changes;
  // Reading stops at the first record that fails, and the check below then drops the whole batch,
  // so nothing of a truncated batch is applied.
  for (int i = 0; i < count && in.ok(); ++i) changes.push_back(readMember(in));
  if (!in.ok()) return;
  // Each record of a batch that can be applied is; the result says whether all were.
  const bool ours = orgid == book_.orgid();
  // An empty batch for the book's own orgid answers 0; a batch for another orgid answers 1 and
  // applies nothing.
  int8_t result = ours ? kDone : kRefused;
  std::vector<DemoMember> done;
  for (const MemberChange& change : changes) {
    const DemoMember* member = ours ? book_.editMember(operation, change.member, change.order) : nullptr;
    if (member) {
      // A copy is taken at once, so each push shows the record as its own edit left it, even if a
      // later record of the batch edits the same member.
      done.push_back(*member);
    } else {
      result = kRefused;
    }
  }
  courier_.answer(from, DirectoryPackets::updateResult(DirectoryPackets::kUpdateMembers, jqid, result, orgid,
                                                       book_.version()));
  // Example: three records with the second refused answer 1, yet the first and third are applied
  // and pushed.
  for (const DemoMember& member : done) pushToOthers(jqid, DirectoryPackets::modifyStaff(orgid, member));
}

void DirectoryDesk::editDepartments(int32_t jqid, const Destination& from, FieldReader& in) {
  const int8_t operation = in.int8();
  const int32_t orgid = in.int32();
  // The client sends up to 255 records under this one-byte count.
  const int count = static_cast<uint8_t>(in.int8());
  std::vector<DepartmentChange> changes;
  for (int i = 0; i < count && in.ok(); ++i) changes.push_back(readDepartment(in));
  if (!in.ok()) return;
  const bool ours = orgid == book_.orgid();
  // Same rules as editMembers: result 0 only if every record was applied, and pushes follow the
  // answer, one per applied department.
  int8_t result = ours ? kDone : kRefused;
  std::vector<DemoDepartment> done;
  for (const DepartmentChange& change : changes) {
    const DemoDepartment* department =
        ours ? book_.editDepartment(operation, change.department, change.order) : nullptr;
    if (department) {
      done.push_back(*department);
    } else {
      result = kRefused;
    }
  }
  courier_.answer(from, DirectoryPackets::updateResult(DirectoryPackets::kUpdateDepartments, jqid, result, orgid,
                                                       book_.version()));
  for (const DemoDepartment& department : done) {
    pushToOthers(jqid, DirectoryPackets::departmentChanged(jqid, orgid, department));
  }
}

void DirectoryDesk::answerMembers(int32_t jqid, const Destination& from, FieldReader& in) {
  // This int32 of the request is read past and not used.
  in.int32();
  const std::string deptno = in.text8();
  if (in.ok()) courier_.answer(from, DirectoryPackets::members(jqid, book_, deptno));
}

void DirectoryDesk::answerCompanies(int32_t sender, const Destination& from, FieldReader& in) {
  // Without JSON the account asks about itself; with it, about the phone number it names.
  const std::string query = in.text32();
  if (!in.ok()) return;
  const std::string phone = plat::textForm(plat::jsonMember(plat::parseObject(query), "tel"));
  // An empty phone text looks up the sender's own JQ number, any other the member with that phone;
  // a known account gets the book's organisation, an unknown one an empty list.
  const bool known = phone.empty() ? book_.member(sender) != nullptr : book_.memberByPhone(phone) != nullptr;
  courier_.answer(from, DirectoryPackets::companies(sender, known ? &book_ : nullptr));
}

void DirectoryDesk::answerSync(int32_t jqid, const Destination& from, FieldReader& in) {
  // These leading fields are read only to reach lastdate.
  in.int8();
  in.text8();
  in.text8();
  in.int32();
  in.text8();
  const double lastdate = in.float64();
  if (!in.ok()) return;
  const auto departments = book_.departmentsSince(lastdate);
  const auto members = book_.membersSince(lastdate);
  // The date the client keeps for its next sync: that of the newest change it now holds.
  const double newest = departments.empty() && members.empty() ? lastdate : book_.newest();
  // Capped because a page carries its count in a signed byte; with rowsPerPage_ set to 300, pages
  // still hold at most 127 records.
  const size_t rows = std::min(rowsPerPage_, DirectoryPackets::kMostRecords);
  // All department pages go before any member page, and each page repeats the full count of its
  // kind, not just its own, with the same newest date.
  for (const auto page : splitPages(departments, rows)) {
    courier_.answer(from, DirectoryPackets::departmentPage(jqid, book_, newest, departments.size(), page));
  }
  for (const auto page : splitPages(members, rows)) {
    courier_.answer(from, DirectoryPackets::memberPage(jqid, book_, newest, members.size(), page));
  }
}

void DirectoryDesk::answerSearch(int32_t jqid, const Destination& from, FieldReader& in) {
  const int32_t orgid = in.int32();
  const std::string query = in.text16();
  if (!in.ok()) return;
  // The search text is taken from a JSON object's "search" member.
  const std::string text = plat::textForm(plat::jsonMember(plat::parseObject(query), "search"));
  std::vector<DemoMember> found;
  for (const DemoMember& member : book_.members()) {
    const bool match = member.name.find(text) != std::string::npos || member.phone.find(text) != std::string::npos;
    // The empty check is needed because find of an empty text matches every string, which would
    // return every member; matching is a byte-wise, case-sensitive substring test, so "138" finds
    // a phone of "13800000000".
    if (!text.empty() && match) found.push_back(member);
  }
  // The orgid is echoed from the request, not taken from the book.
  courier_.answer(from, DirectoryPackets::searchPeople(jqid, orgid, found));
}

void DirectoryDesk::pushToOthers(int32_t editor, const plat::Bytes& packet) {
  for (const DemoMember& member : book_.members()) {
    // Only members of the book are considered; logged-out members get nothing, and nothing is kept
    // for their next login.
    if (member.jqid != editor && roster_.isLoggedIn(member.jqid)) {
      // A failed delivery is ignored.
      [[maybe_unused]] const bool sent = courier_.deliver(member.jqid, Link::Tcp, packet);
    }
  }
}

}  // namespace jqtest
