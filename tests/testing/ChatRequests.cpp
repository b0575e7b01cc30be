/*
 * Builds the byte layout of client chat and account requests by hand for the test server's tests.
 * Most requests begin with the same head from writeHead. The rest length each one passes is worked
 * out from its fixed field sizes plus the lengths of its strings.
 */
#include "ChatRequests.h"

#include "ServerTest.h"
#include "link/byteStream.h"

namespace jqtest {
namespace {

// Head: 87, sender, sub-type and the rest length exactly as the caller gives it, ten bytes in all.
void writeHead(jq::byteStream& out, int32_t from, int8_t subType, size_t restLength) {
  out.writeInt8(87);
  out.writeInt32(from);
  out.writeInt8(subType);
  out.writeInt32(static_cast<int32_t>(restLength));
}

void writeUuid(jq::byteStream& out, const std::string& uuid) {
  // A UUID that does not parse is left out, and nothing is written for it.
  if (const auto bytes = plat::uuidParse(uuid)) out.writeData(plat::ByteView(*bytes));
}

}  // namespace

plat::Bytes ChatRequests::chat(int32_t from, int32_t to, const ChatText& message) {
  jq::byteStream block;
  size_t extraBytes = 0;
  for (const std::string& item : message.extras) {
    block.writeInt32LengthString(item);
    extraBytes += item.size();
  }
  jq::byteStream out;
  // 35 is the fixed fields: organisation 4, receiver 4, UUID 16, text length 4, msgtype 1, block
  // length 4 and uuidList length 2. It stays 35 when the UUID is left out, and extras add only
  // their text, not their 4-byte prefixes; text "hi" with no extras gives 37.
  writeHead(out, from, 20, message.text.size() + message.uuidList.size() + extraBytes + 35);
  out.writeInt32(kDemoOrgid);
  out.writeInt32(to);
  if (message.withUuid) writeUuid(out, message.uuid);
  out.writeInt32LengthString(message.text);
  out.writeInt8(message.msgtype);
  out.writeInt32(block.length());
  out.writeData(block.bytes());
  out.writeInt16LengthString(message.uuidList);
  return out.toBytes();
}

plat::Bytes ChatRequests::receipt(int32_t from, int32_t to, const std::string& uuid) {
  jq::byteStream out;
  // 25 is organisation 4, receiver 4, receipt type 1 and the 16 UUID bytes.
  writeHead(out, from, 18, 25);
  out.writeInt32(kDemoOrgid);
  out.writeInt32(to);
  out.writeInt8(0);
  writeUuid(out, uuid);
  return out.toBytes();
}

plat::Bytes ChatRequests::history(int32_t from, int8_t subType, const std::string& condition) {
  jq::byteStream out;
  writeHead(out, from, subType, condition.size() + 6);
  out.writeInt32(kDemoOrgid);
  out.writeInt16LengthString(condition);
  return out.toBytes();
}

plat::Bytes ChatRequests::sameAccountOnline(int32_t from, int32_t jqid) {
  jq::byteStream out;
  writeHead(out, from, 26, 8);
  out.writeInt32(kDemoOrgid);
  out.writeInt32(jqid);
  return out.toBytes();
}

plat::Bytes ChatRequests::setPassword(int32_t from, const std::string& password) {
  jq::byteStream out;
  // This request has no 87 head and no rest length.
  out.writeInt8(31);
  out.writeInt32(from);
  out.writeInt8(0);
  out.writeInt8LengthString(password);
  return out.toBytes();
}

}  // namespace jqtest
