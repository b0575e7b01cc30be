// DirectoryRequests: the directory, head-image, customer and sign-in packets 87 a client
// sends, written field by field for the test server's own tests (independently of the
// client's protocol objects, so a layout slip on one side cannot hide behind the same slip on
// the other).
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Bytes.h"

namespace jqtest {

struct DepartmentFields {
  std::string parentno;
  std::string no;
  std::string name;
  std::string extra;
};

struct MemberFields {
  std::string deptno;
  std::string userid;
  std::string name;
  std::string phone;
  std::string tel;
  std::string password;
  std::string job;
  int8_t usertype = 1;
  std::string extra;
};

class DirectoryRequests {
 public:
  static plat::Bytes updateDepartment(int32_t from, int8_t operation, const DepartmentFields& department);
  // Sent with sender 0, as clients do.
  static plat::Bytes updateMember(int8_t operation, const MemberFields& member);
  static plat::Bytes updateMembers(int8_t operation, const MemberFields& member);
  static plat::Bytes updateDepartments(int32_t from, int8_t operation, const DepartmentFields& department);
  static plat::Bytes departments(int32_t from);
  static plat::Bytes members(int32_t from, const std::string& deptno);
  static plat::Bytes companies(int32_t from);
  // The form sent before any login: {"tel": phone}.
  static plat::Bytes companiesOfPhone(int32_t from, const std::string& phone);
  static plat::Bytes sync(int32_t from, double lastdate);
  static plat::Bytes setHeadImage(int32_t from, int32_t jqid, const plat::Bytes& image);
  static plat::Bytes getHeadImage(int32_t from, int32_t jqid);
  static plat::Bytes headImageChanges(int32_t from, int8_t type, const std::string& json);
  // 27, 31, 32, 35, 36 and 38: organisation id and JSON.
  static plat::Bytes json(int32_t from, int8_t subType, const std::string& json);
  // 33 or 34.
  static plat::Bytes customerFetch(int32_t from, int8_t subType, const std::string& group, double lastdate);
};

}  // namespace jqtest
