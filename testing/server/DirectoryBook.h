// DirectoryBook: the staff directory the test server answers from, the demo fixture's
// departments and members as clients have changed them since the server started. A change
// gets a new change date and raises the organisation's version; a deleted record stays, marked,
// so that syncs since an earlier date report the deletion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/server/DemoOrganisation.h"
#include "testing/server/ServerClock.h"

namespace jqtest {

class DirectoryBook {
 public:
  // The operations of department and member edits.
  static constexpr int8_t kAdd = 0;
  static constexpr int8_t kEdit = 1;
  static constexpr int8_t kDelete = 2;

  // `clock` outlives the book.
  DirectoryBook(const DemoOrganisation& organisation, const ServerClock& clock);

  int32_t orgid() const noexcept { return orgid_; }
  const std::string& shortname() const noexcept { return shortname_; }
  int32_t version() const noexcept { return version_; }

  // Those not deleted, in fixture order (added ones last).
  std::vector<DemoDepartment> departments() const;
  std::vector<DemoMember> members() const;
  // Every record changed after `lastdate`; deleted ones only when `lastdate` is above 0 (a
  // first fetch has nothing to delete).
  std::vector<DemoDepartment> departmentsSince(double lastdate) const;
  std::vector<DemoMember> membersSince(double lastdate) const;
  // The newest change date of all records.
  double newest() const noexcept { return newest_; }

  const DemoMember* member(int32_t jqid) const;
  const DemoMember* memberByPhone(std::string_view phone) const;
  int32_t userCount(std::string_view deptno) const;
  int32_t subDepartmentCount(std::string_view no) const;

  // An add with an empty number gets a new one; an edit or delete names a live department.
  // Adds and moves need a live parent (or none). Without `order` an edit keeps the department's
  // own. The record as it is now; nullptr when refused.
  const DemoDepartment* editDepartment(int8_t operation, const DemoDepartment& change,
                                       std::optional<int32_t> order);
  // An add gets a new JQ number (and member number when it names none) in a live department;
  // an edit or delete names a live member by member number. Empty texts of an edit keep the
  // member's own, as does an edit without `order`. The record as it is now; nullptr when refused.
  const DemoMember* editMember(int8_t operation, const DemoMember& change, std::optional<int32_t> order);

 private:
  DemoDepartment* liveDepartment(std::string_view no);
  DemoMember* liveMember(std::string_view userid);
  bool isParent(std::string_view no) const;
  std::string freshNumber();
  // Marks the record changed now.
  template <class Record>
  void stamp(Record& record, int8_t etype);

  int32_t orgid_ = 0;
  std::string shortname_;
  int32_t version_ = 0;
  std::vector<DemoDepartment> departments_;
  std::vector<DemoMember> members_;
  const ServerClock& clock_;
  double newest_ = 0;
  int32_t nextNumber_ = 1;
  int32_t nextJqid_ = 1;
};

}  // namespace jqtest
