/*
 * Builds the byte layout of the client's directory, head-image, customer and sync requests for the
 * test server's tests. Each function writes its body into a byteStream and hands it to envelope,
 * which puts the 87 head, sender, sub-type and rest length in front. The rest length is the body's
 * size, except where the caller passes an uncounted part, as sync and headImageChanges do. Bodies
 * that carry an organisation use kDemoOrgid.
 */
#include "DirectoryRequests.h"

#include "ServerTest.h"
#include "link/byteStream.h"

namespace jqtest {
namespace {

// The envelope with the rest length the client writes: the body's size less what it leaves out.
plat::Bytes envelope(int32_t from, int8_t subType, const jq::byteStream& body, int32_t uncounted = 0) {
  jq::byteStream out;
  out.writeInt8(87);
  out.writeInt32(from);
  out.writeInt8(subType);
  // With uncounted 0 the rest length is exactly the body's size.
  out.writeInt32(body.length() - uncounted);
  out.writeData(body.bytes());
  return out.toBytes();
}

void writeDepartment(jq::byteStream& out, const DepartmentFields& department) {
  // Department order: parent number, number and name with 1-byte lengths, then extra with a 4-byte
  // length.
  out.writeInt8LengthString(department.parentno);
  out.writeInt8LengthString(department.no);
  out.writeInt8LengthString(department.name);
  out.writeInt32LengthString(department.extra);
}

void writeMember(jq::byteStream& out, const MemberFields& member) {
  // The seven text fields go in this fixed order, each with a 1-byte length, before usertype and
  // extra.
  for (const std::string* text : {&member.deptno, &member.userid, &member.name, &member.phone, &member.tel,
                                  &member.password, &member.job}) {
    out.writeInt8LengthString(*text);
  }
  out.writeInt8(member.usertype);
  out.writeInt32LengthString(member.extra);
}

}  // namespace

plat::Bytes DirectoryRequests::updateDepartment(int32_t from, int8_t operation, const DepartmentFields& department) {
  jq::byteStream body;
  body.writeInt8(operation);
  body.writeInt32(kDemoOrgid);
  writeDepartment(body, department);
  return envelope(from, 4, body);
}

plat::Bytes DirectoryRequests::updateMember(int8_t operation, const MemberFields& member) {
  jq::byteStream body;
  body.writeInt8(operation);
  body.writeInt32(kDemoOrgid);
  writeMember(body, member);
  return envelope(0, 5, body);
}

plat::Bytes DirectoryRequests::updateMembers(int8_t operation, const MemberFields& member) {
  jq::byteStream body;
  body.writeInt8(operation);
  body.writeInt32(kDemoOrgid);
  // A count of 1: the plural form carries a list, here holding one member.
  body.writeInt8(1);
  writeMember(body, member);
  return envelope(0, 10, body);
}

plat::Bytes DirectoryRequests::updateDepartments(int32_t from, int8_t operation, const DepartmentFields& department) {
  jq::byteStream body;
  body.writeInt8(operation);
  body.writeInt32(kDemoOrgid);
  // As in updateMembers, one record follows a count byte of 1.
  body.writeInt8(1);
  writeDepartment(body, department);
  return envelope(from, 11, body);
}

plat::Bytes DirectoryRequests::departments(int32_t from) {
  jq::byteStream body;
  body.writeInt32(kDemoOrgid);
  body.writeInt32(0);
  return envelope(from, 6, body);
}

plat::Bytes DirectoryRequests::members(int32_t from, const std::string& deptno) {
  jq::byteStream body;
  body.writeInt32(kDemoOrgid);
  // The department number sits between the organisation and the trailing 4-byte 0.
  body.writeInt8LengthString(deptno);
  body.writeInt32(0);
  return envelope(from, 7, body);
}

plat::Bytes DirectoryRequests::companies(int32_t from) {
  jq::byteStream body;
  // companies sends only a 4-byte 0 with no organisation; companiesOfPhone sends its JSON in that
  // place under the same sub-type 8.
  body.writeInt32(0);
  return envelope(from, 8, body);
}

plat::Bytes DirectoryRequests::companiesOfPhone(int32_t from, const std::string& phone) {
  jq::byteStream body;
  body.writeInt32LengthString(R"({"tel":")" + phone + R"("})");
  return envelope(from, 8, body);
}

plat::Bytes DirectoryRequests::sync(int32_t from, double lastdate) {
  jq::byteStream body;
  body.writeInt8(3);
  body.writeInt8LengthString("13800000001");
  body.writeInt8LengthString("");
  body.writeInt32(kDemoOrgid);
  body.writeInt8LengthString("");
  body.writeDouble(lastdate);
  body.writeInt32LengthString("");
  // The rest length leaves out 8 bytes of the body. The fields come to 1, 12 for the phone, 1, 4,
  // 1, 8 and 4, so 31 bytes go out with a rest length of 23.
  return envelope(from, 14, body, 8);
}

plat::Bytes DirectoryRequests::setHeadImage(int32_t from, int32_t jqid, const plat::Bytes& image) {
  jq::byteStream body;
  body.writeInt32(kDemoOrgid);
  body.writeInt32(jqid);
  body.writeInt8(0);
  body.writeInt32(7);
  body.writeInt32(static_cast<int32_t>(image.size()));
  // The image bytes follow their 4-byte size with no other framing.
  body.writeData(image);
  return envelope(from, 22, body);
}

plat::Bytes DirectoryRequests::getHeadImage(int32_t from, int32_t jqid) {
  jq::byteStream body;
  body.writeInt32(kDemoOrgid);
  body.writeInt32(jqid);
  body.writeInt8(0);
  body.writeInt32(7);
  // The leading fields repeat setHeadImage's, and an empty string goes where the image would be.
  body.writeInt32LengthString("");
  return envelope(from, 23, body);
}

plat::Bytes DirectoryRequests::headImageChanges(int32_t from, int8_t type, const std::string& json) {
  jq::byteStream body;
  body.writeInt32(kDemoOrgid);
  body.writeInt8(type);
  body.writeInt16LengthString(json);
  // The rest length is 2 short of the body: json "{}" makes a 9-byte body sent with rest length 7.
  return envelope(from, 24, body, 2);
}

plat::Bytes DirectoryRequests::json(int32_t from, int8_t subType, const std::string& json) {
  jq::byteStream body;
  body.writeInt32(kDemoOrgid);
  body.writeInt16LengthString(json);
  return envelope(from, subType, body);
}

plat::Bytes DirectoryRequests::customerFetch(int32_t from, int8_t subType, const std::string& group,
                                             double lastdate) {
  jq::byteStream body;
  body.writeInt32(kDemoOrgid);
  body.writeInt8LengthString(group);
  body.writeDouble(lastdate);
  // An empty string with a 2-byte length closes the request.
  body.writeInt16LengthString("");
  return envelope(from, subType, body);
}

}  // namespace jqtest
