// EnterpriseDirectoryBodies: the bodies of the organisation directory exchanges of the
// enterprise packet (87): department and member edits, directory and company lists, sync pages
// and the server's pushed changes. Writers append what follows the sub-type byte (the Int32
// rest length, then the body) at the stream's cursor; readers take the body after the sub-type
// byte. Readers never fail: missing bytes read as the stream gives them, and lists stop where
// the packet ends. The list and page readers (6, 7, 8, 14, 15) write their result to the
// platform log; the edit answers (4, 5, 10, 11) share a reader and are logged by its callers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "link/byteStream.h"
#include "link/protocol/CompanyInformationReply.h"
#include "link/protocol/DepartmentBeanModel.h"
#include "link/protocol/DepartmentChangedReply.h"
#include "link/protocol/DepartmentInformationReply.h"
#include "link/protocol/DepartmentSyncPageReply.h"
#include "link/protocol/DirectoryUpdateReply.h"
#include "link/protocol/MemberBeanModel.h"
#include "link/protocol/MemberInformationReply.h"
#include "link/protocol/MemberSyncPageReply.h"
#include "link/protocol/ModifyStaffReply.h"

namespace jq {

class EnterpriseDirectoryBodies {
 public:
  // What every member of a batch upload is given.
  static constexpr std::string_view kDefaultMemberPassword = "780921";
  static constexpr int8_t kBatchMemberType = 1;
  // A batch carries its record count in one byte.
  static constexpr size_t kMaxBatchRecords = 255;
  // Newer versions than this read a sync member's extras as JSON.
  static constexpr std::string_view kJsonExtrasAfterVersion = "5.0.0802";

  // Sub-type 4: add, edit or delete one department.
  static void writeUpdateDepartment(byteStream& out, int32_t orgid, int8_t operation,
                                    std::string_view parentNo, std::string_view no,
                                    std::string_view name, std::string_view additon);
  // Sub-type 5: add, edit or delete one member.
  static void writeUpdateMember(byteStream& out, int32_t orgid, int8_t operation,
                                std::string_view deptNo, std::string_view userid,
                                std::string_view name, std::string_view phone,
                                std::string_view tel, std::string_view pass, std::string_view job,
                                int8_t usertype, std::string_view additon);
  // Sub-type 6: every department of the organisation.
  static void writeGetDepartmentInformation(byteStream& out, int32_t orgid);
  // Sub-type 7: the members of one department.
  static void writeGetMember(byteStream& out, int32_t orgid, std::string_view deptNo);
  // Sub-type 8: the organisations of the signed-in account.
  static void writeGetCompanyInformation(byteStream& out);
  // Sub-type 8, before sign-in: the organisations of a phone number ("" when there is none).
  static void writeGetCompanyInformationWithPhone(byteStream& out, std::string_view phone);
  // Sub-type 10: members added in one batch, each with the default password and member type.
  // False, with nothing written, for more members than the count byte holds.
  [[nodiscard]] static bool writeUpdateMembers(byteStream& out, int32_t orgid, int8_t operation,
                                               const std::vector<MemberBeanModel>& members);
  // Sub-type 11: departments changed in one batch. False, with nothing written, for more
  // departments than the count byte holds.
  [[nodiscard]] static bool writeUpdateDepartments(
      byteStream& out, int32_t orgid, int8_t operation,
      const std::vector<DepartmentBeanModel>& departments);
  // Sub-type 13: the whole directory, unanswered by the server.
  static void writeGetDepartmentAndMemberInformation(byteStream& out, int32_t orgid,
                                                     int8_t userNoType, std::string_view userno,
                                                     std::string_view pass,
                                                     std::string_view deptNo,
                                                     std::string_view addition);
  // Sub-type 14: the directory changes since `lastdate`. The server expects a rest length that
  // leaves out the 8 bytes of the date.
  static void writeGetDepartmentAndMemberInformation(byteStream& out, int32_t orgid,
                                                     int8_t userNoType, std::string_view userno,
                                                     std::string_view pass,
                                                     std::string_view deptNo,
                                                     std::string_view addition, double lastdate);

  // Sub-types 4, 5, 10 and 11.
  [[nodiscard]] static DirectoryUpdateReply readDirectoryUpdate(byteStream& in);
  // Sub-type 6.
  [[nodiscard]] static DepartmentInformationReply readDepartmentInformation(byteStream& in);
  // Sub-type 7.
  [[nodiscard]] static MemberInformationReply readMemberInformation(byteStream& in);
  // Sub-type 8.
  [[nodiscard]] static CompanyInformationReply readCompanyInformation(byteStream& in);
  // Sub-type 14.
  [[nodiscard]] static DepartmentSyncPageReply readDepartmentSyncPage(byteStream& in);
  // Sub-type 15. `appVersion` is the client's short version text, which decides how the
  // members' extras are read.
  [[nodiscard]] static MemberSyncPageReply readMemberSyncPage(byteStream& in,
                                                              std::string_view appVersion);
  // Sub-type 16. `sender` is the packet header's JQ number: the changed member's.
  [[nodiscard]] static ModifyStaffReply readModifyStaff(byteStream& in, int32_t sender);
  // Sub-type 21.
  [[nodiscard]] static DepartmentChangedReply readDepartmentChanged(byteStream& in);
};

}  // namespace jq
