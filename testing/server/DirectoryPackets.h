// DirectoryPackets: the packets 87 the test server writes about the staff directory: edit
// results, the department list, a department's members, the organisations of an account, the
// department and member pages of a sync, the change pushes and people-search answers.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/Bytes.h"
#include "testing/server/DirectoryBook.h"

namespace jqtest {

class DirectoryPackets {
 public:
  static constexpr int8_t kUpdateDepartment = 4;
  static constexpr int8_t kUpdateMember = 5;
  static constexpr int8_t kDepartments = 6;
  static constexpr int8_t kMembers = 7;
  static constexpr int8_t kCompanies = 8;
  static constexpr int8_t kUpdateMembers = 10;
  static constexpr int8_t kUpdateDepartments = 11;
  static constexpr int8_t kSync = 14;
  static constexpr int8_t kMemberPage = 15;
  static constexpr int8_t kModifyStaff = 16;
  static constexpr int8_t kDepartmentChanged = 21;
  static constexpr int8_t kSearchPeople = 27;

  // Sync pages and lists carry their record count in a signed byte.
  static constexpr size_t kMostRecords = 127;

  // 4, 5, 10 or 11: result, orgid, version.
  static plat::Bytes updateResult(int8_t subType, int32_t sender, int8_t result, int32_t orgid, int32_t version);
  // 6: every live department, with its member count and its order as text.
  static plat::Bytes departments(int32_t sender, const DirectoryBook& book);
  // 7: the live members of one department.
  static plat::Bytes members(int32_t sender, const DirectoryBook& book, std::string_view deptno);
  // 8: the organisation when `book` is given, else none.
  static plat::Bytes companies(int32_t sender, const DirectoryBook* book);
  // 14 and 15: one page of a sync, with the answer's date and total.
  static plat::Bytes departmentPage(int32_t sender, const DirectoryBook& book, double lastdate, size_t total,
                                    std::span<const DemoDepartment> page);
  static plat::Bytes memberPage(int32_t sender, const DirectoryBook& book, double lastdate, size_t total,
                                std::span<const DemoMember> page);
  // 16 about `member`; 21 about `department`, from `editor`.
  static plat::Bytes modifyStaff(int32_t orgid, const DemoMember& member);
  static plat::Bytes departmentChanged(int32_t editor, int32_t orgid, const DemoDepartment& department);
  // 27: {"allcount", "userlist"}.
  static plat::Bytes searchPeople(int32_t sender, int32_t orgid, std::span<const DemoMember> found);
};

}  // namespace jqtest
