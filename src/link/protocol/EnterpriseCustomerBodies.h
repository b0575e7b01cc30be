// EnterpriseCustomerBodies: the bodies of the enterprise (87) sub-types of the customer
// directory: changes of groups (31) and customers (32), the paged fetch (33, answered by group
// pages 33 and customer pages 34), the customer-only fetch (34) and the search (35).
// Writers write everything after the sub-type byte: the Int32 rest length, then the body.
// Readers read the body after the sub-type byte; none tests the result, the JSON is always
// read, and JSON that does not parse reads as an empty object.
#pragma once

#include <cstdint>
#include <string_view>

#include "link/byteStream.h"
#include "link/protocol/CRMDepartmentPageReply.h"
#include "link/protocol/CRMMemberPageReply.h"
#include "link/protocol/CRMSearchReply.h"
#include "link/protocol/CRMUpdateReply.h"

namespace jq {

class EnterpriseCustomerBodies {
 public:
  // 31: {"id", "count", "data": [group records with "edittype"]}.
  static void writeUpdateCRMDepartments(byteStream& out, int32_t orgid, std::string_view json);
  // 32: as 31 with customer records.
  static void writeUpdateCRMMembers(byteStream& out, int32_t orgid, std::string_view json);
  // 33: `departmentNumber` is an Int8-length text; `lastDate` the date of the previous fetch.
  static void writeGetCRMDepartmentsAndMembers(byteStream& out, int32_t orgid,
                                               std::string_view departmentNumber,
                                               double lastDate, std::string_view json);
  // 34: as 33.
  static void writeGetCRMMembers(byteStream& out, int32_t orgid,
                                 std::string_view departmentNumber, double lastDate,
                                 std::string_view json);
  // 35: the search as a JSON text.
  static void writeSearchCRMMember(byteStream& out, int32_t orgid, std::string_view json);

  // 31 and 32.
  static CRMUpdateReply readCRMUpdate(byteStream& in);
  static CRMDepartmentPageReply readCRMDepartmentPage(byteStream& in);
  static CRMMemberPageReply readCRMMemberPage(byteStream& in);
  static CRMSearchReply readCRMSearch(byteStream& in);
};

}  // namespace jq
