/*
 * Builds and reads the customer-directory bodies of packet 87. Update and search requests go
 * through EnterpriseJsonBody::write with the orgid and JSON text, and both fetches share
 * writeFetch, which puts the group number and last date before the JSON. Readers take a result
 * byte and the orgid (pages also a date) and then parse the JSON with Body::read. Each object in
 * "data" is then mapped to a bean model through records, with customers built by the shared
 * customer mapper. Page records get an id of the form number@orgid and a delete flag taken from
 * "edittype"; search results keep "edittype" as it stands.
 */
#include "link/protocol/EnterpriseCustomerBodies.h"

#include <string>
#include <vector>

#include "link/protocol/EnterpriseJsonBody.h"
#include "link/protocol/EnterpriseRestLength.h"

namespace jq {
namespace {

using Json = nlohmann::ordered_json;
using Body = EnterpriseJsonBody;

// The job of a customer the page gives none.
constexpr const char* kDefaultJob = "客户";
// The delete flag of a record whose change kind is 0 or absent.
constexpr const char* kPlainRecord = "1";

// A nonzero "edittype" passes through as the record's own text, so edittype 2 gives "2"; 0 or
// absent gives kPlainRecord.
std::string deleteFlag(const Json& record) {
  return Body::integer(record, "edittype") != 0 ? Body::text(record, "edittype") : kPlainRecord;
}

void writeFetch(byteStream& out, int32_t orgid, std::string_view departmentNumber,
                double lastDate, std::string_view json) {
  // The rest length covers everything from the orgid to the JSON.
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  // The group number takes a one-byte length and the JSON a two-byte one.
  out.writeInt8LengthString(departmentNumber);
  out.writeDouble(lastDate);
  out.writeInt16LengthString(json);
  rest.close();
}

// Entries of "data" that are not objects cannot be records and are left out.
template <class Record, class Make>
std::vector<Record> records(const Json& json, Make make) {
  std::vector<Record> made;
  for (const Json& entry : Body::list(json, "data")) {
    // Only objects are kept, so a "data" array of three entries with one number yields two
    // records.
    if (entry.is_object()) made.push_back(make(entry));
  }
  return made;
}

// The customer fields that pages and search results take alike.
CRMMembersBeanModel customer(const Json& record) {
  CRMMembersBeanModel member;
  member.crmDeptNo = Body::text(record, "deptno");
  member.crmName = Body::text(record, "name");
  member.crmUserid = Body::text(record, "userid");
  member.crmPhone = Body::text(record, "phone");
  member.crmTel = Body::text(record, "tel");
  member.crmJob = Body::text(record, "job");
  member.crmUsertype = Body::text(record, "usertype");
  // The customer's "order" value is kept in crmEx.
  member.crmEx = Body::text(record, "order");
  member.crmAddress = Body::text(record, "address");
  member.crmEmail = Body::text(record, "email");
  member.crmCompany = Body::text(record, "company");
  member.crmPicName = Body::text(record, "picname");
  member.crmPicType = Body::text(record, "pictype");
  return member;
}

}  // namespace

void EnterpriseCustomerBodies::writeUpdateCRMDepartments(byteStream& out, int32_t orgid,
                                                         std::string_view json) {
  // Updates and search share EnterpriseJsonBody's layout: the orgid, then the JSON text.
  Body::write(out, orgid, json);
}

void EnterpriseCustomerBodies::writeUpdateCRMMembers(byteStream& out, int32_t orgid,
                                                     std::string_view json) {
  Body::write(out, orgid, json);
}

void EnterpriseCustomerBodies::writeGetCRMDepartmentsAndMembers(
    byteStream& out, int32_t orgid, std::string_view departmentNumber, double lastDate,
    std::string_view json) {
  // The mixed fetch and the customer-only fetch write the same body; only the sub-type before it
  // tells them apart.
  writeFetch(out, orgid, departmentNumber, lastDate, json);
}

void EnterpriseCustomerBodies::writeGetCRMMembers(byteStream& out, int32_t orgid,
                                                  std::string_view departmentNumber,
                                                  double lastDate, std::string_view json) {
  writeFetch(out, orgid, departmentNumber, lastDate, json);
}

void EnterpriseCustomerBodies::writeSearchCRMMember(byteStream& out, int32_t orgid,
                                                    std::string_view json) {
  Body::write(out, orgid, json);
}

CRMUpdateReply EnterpriseCustomerBodies::readCRMUpdate(byteStream& in) {
  CRMUpdateReply reply;
  reply.result = in.readInt8();
  reply.orgid = in.readInt32();
  const Json json = Body::read(in);
  // Updates keep the raw "data" records without mapping them to models.
  reply.operationId = Body::integer(json, "id");
  reply.getDate = Body::text(json, "editdate");
  reply.records = Body::list(json, "data");
  return reply;
}

CRMDepartmentPageReply EnterpriseCustomerBodies::readCRMDepartmentPage(byteStream& in) {
  CRMDepartmentPageReply reply;
  reply.result = in.readInt8();
  reply.orgid = in.readInt32();
  // Group pages store this date as lastDate, while customer pages store theirs as getDate.
  reply.lastDate = in.readDouble();
  const Json json = Body::read(in);
  reply.allCount = Body::integer(json, "allcount");
  reply.currentCount = Body::integer(json, "count");
  // The orgid is formatted once and captured by reference for every record.
  const std::string orgid = std::to_string(reply.orgid);
  reply.departments = records<CRMDepartmentBeanModel>(json, [&orgid](const Json& record) {
    CRMDepartmentBeanModel group;
    group.crmName = Body::text(record, "name");
    group.crmNo = Body::text(record, "deptno");
    group.crmParentNo = Body::text(record, "parentno");
    group.crmOrgid = orgid;
    // For example, deptno "A1" on orgid 42 gives the id "A1@42".
    group._crmId = group.crmNo + "@" + orgid;
    group.crmEx = Body::text(record, "order");
    group.crmDeleteFlag = deleteFlag(record);
    group.crmGetDepartmentDate = Body::text(record, "editdate");
    group.crmUserCount = Body::integer(record, "usercount");
    group.crmSubDepartmentCount = Body::integer(record, "deptcount");
    return group;
  });
  return reply;
}

CRMMemberPageReply EnterpriseCustomerBodies::readCRMMemberPage(byteStream& in) {
  CRMMemberPageReply reply;
  reply.result = in.readInt8();
  reply.orgid = in.readInt32();
  reply.getDate = in.readDouble();
  const Json json = Body::read(in);
  reply.allCount = Body::integer(json, "allcount");
  reply.currentCount = Body::integer(json, "count");
  const std::string orgid = std::to_string(reply.orgid);
  reply.members = records<CRMMembersBeanModel>(json, [&orgid](const Json& record) {
    CRMMembersBeanModel member = customer(record);
    // Built like the group id, from the customer number: userid "u7" on orgid 42 gives "u7@42".
    member._crmId = member.crmUserid + "@" + orgid;
    // A customer whose page gives no job, or an empty one, gets kDefaultJob.
    if (member.crmJob.empty()) member.crmJob = kDefaultJob;
    member.crmOrgid = orgid;
    member.crmDeleteFlag = deleteFlag(record);
    member.crmGetmemberDate = Body::text(record, "editdate");
    return member;
  });
  return reply;
}

CRMSearchReply EnterpriseCustomerBodies::readCRMSearch(byteStream& in) {
  CRMSearchReply reply;
  reply.result = in.readInt8();
  reply.orgid = in.readInt32();
  const Json json = Body::read(in);
  reply.allCount = Body::integer(json, "allcount");
  reply.currentCount = Body::integer(json, "count");
  reply.members = records<CRMMembersBeanModel>(json, [](const Json& record) {
    CRMMembersBeanModel member = customer(record);
    // Search results take "edittype" unchanged, with no kPlainRecord default, and get no id, orgid
    // or date.
    member.crmDeleteFlag = Body::text(record, "edittype");
    return member;
  });
  return reply;
}

}  // namespace jq
