/*
 * Writes and reads the bodies of the head-image and people-search sub-types. Each writer opens an
 * EnterpriseRestLength placeholder, appends its fields and closes it, so the length counts what
 * was really written. The store and fetch requests share one key order: organisation, member,
 * type, pack id. Readers take fields in packet order from the cursor after the sub-type byte. The
 * change-list and search replies get their JSON through EnterpriseJsonBody.
 */
#include "link/protocol/EnterpriseHeadImageBodies.h"

#include <string>
#include <vector>

#include "link/protocol/EnterpriseJsonBody.h"
#include "link/protocol/EnterpriseRestLength.h"

namespace jq {
namespace {

// The change-list reply's type byte: 0 carries only JQ numbers, and 1 adds a JSON with the date
// after them.
constexpr int8_t kListWithNumbers = 0;
constexpr int8_t kListWithNumbersAndDate = 1;
// The JSON's Int16 count, which the server leaves out of the list request's rest length.
constexpr int32_t kUncountedJsonCount = 2;

// The shared head of sub-types 22 and 23; the field order must match what the server reads.
void writeHeadImageKey(byteStream& out, int32_t orgid, int32_t getJqid, int8_t type,
                       int32_t packid) {
  out.writeInt32(orgid);
  out.writeInt32(getJqid);
  out.writeInt8(type);
  out.writeInt32(packid);
}

// Up to `count` JQ numbers, as many as the packet holds whole.
void readJqids(byteStream& in, int32_t count, std::vector<std::string>& jqids) {
  // Stops at `count` or when fewer than 4 bytes remain, so a count of 0 or below adds nothing. For
  // example, a count of 5 with 10 bytes left reads two numbers.
  for (int32_t i = 0; i < count && in.rest() >= static_cast<int32_t>(sizeof(int32_t)); ++i) {
    jqids.push_back(std::to_string(in.readInt32()));
  }
}

}  // namespace

void EnterpriseHeadImageBodies::writeSetHeadImage(byteStream& out, int32_t orgid,
                                                  int32_t getJqid, int8_t type, int32_t packid,
                                                  plat::ByteView image) {
  // Opened before any field, so the placeholder sits right after the sub-type byte and the length
  // covers the whole body.
  EnterpriseRestLength rest(out);
  writeHeadImageKey(out, orgid, getJqid, type, packid);
  // An image too big for an Int32 count is too big for the stream, which throws on it.
  out.writeInt32(static_cast<int32_t>(image.size()));
  out.writeData(image);
  rest.close();
}

void EnterpriseHeadImageBodies::writeGetHeadImage(byteStream& out, int32_t orgid,
                                                  int32_t getJqid, int8_t type, int32_t packid,
                                                  std::string_view ex) {
  EnterpriseRestLength rest(out);
  writeHeadImageKey(out, orgid, getJqid, type, packid);
  out.writeInt32LengthString(ex);
  rest.close();
}

void EnterpriseHeadImageBodies::writeGetHeadImageChangeList(byteStream& out, int32_t orgid,
                                                            int8_t type,
                                                            std::string_view jsonStr) {
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  out.writeInt8(type);
  out.writeInt16LengthString(jsonStr);
  // For example, orgid 4 + type 1 + Int16 count 2 + a 10-byte JSON is 17 bytes, stored as 15.
  rest.close(-kUncountedJsonCount);
}

void EnterpriseHeadImageBodies::writeSearchPeople(byteStream& out, int32_t orgid,
                                                  std::string_view search) {
  EnterpriseJsonBody::write(out, orgid, search);
}

HeadImageSetReply EnterpriseHeadImageBodies::readHeadImageSet(byteStream& in) {
  HeadImageSetReply reply;
  (void)in.readInt32();  // the organisation id, which nobody is told
  reply.getjqid = in.readInt32();
  reply.type = in.readInt8();
  reply.packid = in.readInt32();
  reply.result = in.readInt8();
  reply.version = in.readInt32();
  return reply;
}

HeadImageReply EnterpriseHeadImageBodies::readHeadImage(byteStream& in) {
  HeadImageReply reply;
  reply.orgid = in.readInt32();
  reply.getjqid = in.readInt32();
  reply.type = in.readInt8();
  reply.packid = in.readInt32();
  reply.version = in.readInt32();
  // A negative count gives no image; a count beyond the packet gives what the packet holds.
  reply.image = in.readData(in.readInt32()).value_or(plat::Bytes{});
  return reply;
}

HeadImageChangeListReply EnterpriseHeadImageBodies::readHeadImageChangeList(byteStream& in) {
  HeadImageChangeListReply reply;
  reply.orgid = in.readInt32();
  reply.type = in.readInt8();
  reply.count = in.readInt32();
  // Any other type leaves `jqidList` empty and `lastdate` "", while `count` keeps the server's
  // number.
  if (reply.type == kListWithNumbers) {
    readJqids(in, reply.count, reply.jqidList);
  } else if (reply.type == kListWithNumbersAndDate && reply.count > 0) {
    readJqids(in, reply.count, reply.jqidList);
    // The JSON follows the numbers in the packet, so it can only be read after them.
    const nlohmann::ordered_json json = EnterpriseJsonBody::read(in);
    reply.lastdate = EnterpriseJsonBody::text(json, "lastdate");
  }
  return reply;
}

SearchPeopleReply EnterpriseHeadImageBodies::readSearchPeople(byteStream& in) {
  SearchPeopleReply reply;
  reply.orgid = in.readInt32();
  const nlohmann::ordered_json json = EnterpriseJsonBody::read(in);
  // A missing "allcount" gives 0, and a missing or non-list "userlist" gives an empty array.
  reply.peopleCount = EnterpriseJsonBody::integer(json, "allcount");
  reply.peopleList = EnterpriseJsonBody::list(json, "userlist");
  return reply;
}

}  // namespace jq
