/*
 * Keeps copies of the fixture's departments and members, answers queries over them, and applies
 * add, edit and delete operations in place. Every accepted operation goes through stamp, which
 * takes a date from the clock, marks the record's edit type and raises version_. The version thus
 * grows by the number of accepted changes on top of the fixture's. Deleted records stay in the
 * vectors: lookups and counts skip them, while syncs after a date include them.
 */
#include "testing/server/DirectoryBook.h"

#include <algorithm>

namespace jqtest {
namespace {

template <class Record>
std::vector<Record> changedSince(const std::vector<Record>& records, double lastdate) {
  std::vector<Record> changed;
  for (const Record& record : records) {
    // With lastdate 0 or below, every live record counts whatever its date. Above 0 the date alone
    // decides, deleted records included.
    const bool fresh = lastdate <= 0 ? record.etype != kDeleted : record.editdate > lastdate;
    if (fresh) changed.push_back(record);
  }
  return changed;
}

void keepOrReplace(std::string& field, const std::string& change) {
  // An empty text in an edit keeps the current value.
  if (!change.empty()) field = change;
}

}  // namespace

DirectoryBook::DirectoryBook(const DemoOrganisation& organisation, const ServerClock& clock)
    : orgid_(organisation.orgid),
      shortname_(organisation.shortname),
      version_(organisation.version),
      departments_(organisation.departments),
      members_(organisation.members),
      clock_(clock) {
  for (const DemoDepartment& department : departments_) newest_ = std::max(newest_, department.editdate);
  for (const DemoMember& member : members_) {
    newest_ = std::max(newest_, member.editdate);
    // Added members get JQ numbers above every fixture one; for example, fixture numbers 1001 and
    // 1002 give 1003 to the first added member.
    nextJqid_ = std::max(nextJqid_, member.jqid + 1);
  }
}

std::vector<DemoDepartment> DirectoryBook::departments() const { return changedSince(departments_, 0); }

std::vector<DemoMember> DirectoryBook::members() const { return changedSince(members_, 0); }

std::vector<DemoDepartment> DirectoryBook::departmentsSince(double lastdate) const {
  return changedSince(departments_, lastdate);
}

std::vector<DemoMember> DirectoryBook::membersSince(double lastdate) const {
  return changedSince(members_, lastdate);
}

const DemoMember* DirectoryBook::member(int32_t jqid) const {
  const auto found = std::find_if(members_.begin(), members_.end(), [&](const DemoMember& member) {
    return member.jqid == jqid && member.etype != kDeleted;
  });
  return found == members_.end() ? nullptr : &*found;
}

const DemoMember* DirectoryBook::memberByPhone(std::string_view phone) const {
  const auto found = std::find_if(members_.begin(), members_.end(), [&](const DemoMember& member) {
    // An empty phone never matches, not even a member whose phone is empty.
    return !phone.empty() && member.phone == phone && member.etype != kDeleted;
  });
  return found == members_.end() ? nullptr : &*found;
}

int32_t DirectoryBook::userCount(std::string_view deptno) const {
  return static_cast<int32_t>(std::count_if(members_.begin(), members_.end(), [&](const DemoMember& member) {
    return member.deptno == deptno && member.etype != kDeleted;
  }));
}

int32_t DirectoryBook::subDepartmentCount(std::string_view no) const {
  return static_cast<int32_t>(
      std::count_if(departments_.begin(), departments_.end(), [&](const DemoDepartment& department) {
        return department.parentno == no && department.etype != kDeleted;
      }));
}

const DemoDepartment* DirectoryBook::editDepartment(int8_t operation, const DemoDepartment& change,
                                                    std::optional<int32_t> order) {
  if (operation == kAdd) {
    // A given number is refused only when a live department holds it. A number held only by a
    // deleted department can be added again as a new record.
    if (!isParent(change.parentno) || (!change.no.empty() && liveDepartment(change.no))) return nullptr;
    DemoDepartment added = change;
    if (added.no.empty()) added.no = freshNumber();
    // An add takes its order only from the separate argument, 0 without it, and never from
    // change.order.
    added.order = order.value_or(0);
    departments_.push_back(std::move(added));
    stamp(departments_.back(), kAdded);
    return &departments_.back();
  }
  DemoDepartment* department = liveDepartment(change.no);
  if (department == nullptr) return nullptr;
  if (operation == kDelete) {
    stamp(*department, kDeleted);
    return department;
  }
  // Unlike the name, the parent is always replaced, so an edit with an empty parent number moves
  // the department to the top level. A department cannot be its own parent.
  if (operation != kEdit || change.parentno == change.no || !isParent(change.parentno)) return nullptr;
  department->parentno = change.parentno;
  keepOrReplace(department->name, change.name);
  department->order = order.value_or(department->order);
  stamp(*department, kChanged);
  return department;
}

const DemoMember* DirectoryBook::editMember(int8_t operation, const DemoMember& change,
                                            std::optional<int32_t> order) {
  if (operation == kAdd) {
    // An add needs a live department numbered change.deptno and a member number not held by any
    // live member.
    if (!liveDepartment(change.deptno) || (!change.userid.empty() && liveMember(change.userid))) return nullptr;
    DemoMember added = change;
    // The JQ number in the change is ignored and the member gets the next one. When no member
    // number was given, that JQ number in text form becomes the member number; for example, 1003
    // gives "1003".
    added.jqid = nextJqid_++;
    if (added.userid.empty()) added.userid = std::to_string(added.jqid);
    added.order = order.value_or(0);
    members_.push_back(std::move(added));
    stamp(members_.back(), kAdded);
    return &members_.back();
  }
  DemoMember* member = liveMember(change.userid);
  if (member == nullptr) return nullptr;
  if (operation == kDelete) {
    stamp(*member, kDeleted);
    return member;
  }
  // An empty department number keeps the member where it is; a non-empty one must name a live
  // department.
  if (operation != kEdit || (!change.deptno.empty() && !liveDepartment(change.deptno))) return nullptr;
  for (auto field : {&DemoMember::deptno, &DemoMember::name, &DemoMember::phone, &DemoMember::tel,
                     &DemoMember::job, &DemoMember::email, &DemoMember::address, &DemoMember::company}) {
    keepOrReplace(member->*field, change.*field);
  }
  // usertype has no empty value meaning "keep", so every edit overwrites it. Account, password, JQ
  // number, member number and head image fields are never changed by an edit.
  member->usertype = change.usertype;
  member->order = order.value_or(member->order);
  stamp(*member, kChanged);
  return member;
}

DemoDepartment* DirectoryBook::liveDepartment(std::string_view no) {
  const auto found = std::find_if(departments_.begin(), departments_.end(), [&](const DemoDepartment& department) {
    return department.no == no && department.etype != kDeleted;
  });
  return found == departments_.end() ? nullptr : &*found;
}

DemoMember* DirectoryBook::liveMember(std::string_view userid) {
  const auto found = std::find_if(members_.begin(), members_.end(), [&](const DemoMember& member) {
    return member.userid == userid && member.etype != kDeleted;
  });
  return found == members_.end() ? nullptr : &*found;
}

bool DirectoryBook::isParent(std::string_view no) const {
  return no.empty() || std::any_of(departments_.begin(), departments_.end(), [&](const DemoDepartment& department) {
           return department.no == no && department.etype != kDeleted;
         });
}

std::string DirectoryBook::freshNumber() {
  for (;;) {
    // Numbers held by any department, deleted ones included, are skipped. For example, with "n1"
    // taken and the counter at 1, the result is "n2" and the counter ends at 3.
    std::string number = "n" + std::to_string(nextNumber_++);
    const bool taken = std::any_of(departments_.begin(), departments_.end(),
                                   [&](const DemoDepartment& department) { return department.no == number; });
    if (!taken) return number;
  }
}

template <class Record>
void DirectoryBook::stamp(Record& record, int8_t etype) {
  newest_ = clock_.changeDate(newest_);
  record.editdate = newest_;
  record.etype = etype;
  // There is one bump per accepted change, so an add, an edit and a delete raise a version of 7 to
  // 10.
  ++version_;
}

}  // namespace jqtest
