/*
 * Writes the login reply in one pass: the packet-87 head with sub-type 12, the result, and on
 * success the member's fields in a fixed order, each text with a count of its own width.
 */
#include "testing/server/LoginAnswer.h"

#include "link/byteStream.h"

namespace jqtest {
namespace {

constexpr int8_t kEnterprise = 87;
constexpr int8_t kAccountLogin = 12;

}  // namespace

plat::Bytes LoginAnswer::toBytes() const {
  jq::byteStream out;
  out.writeInt8(kEnterprise);
  out.writeInt32(jqid);
  out.writeInt8(kAccountLogin);
  out.writeInt8(result);
  // A failed login ends right after the result byte.
  if (result != 0) return out.toBytes();
  out.writeInt8(usertype);
  out.writeInt32(orgid);
  out.writeInt32(version);
  out.writeInt8LengthString(name);
  out.writeInt8LengthString(shortname);
  out.writeInt8(servertype);
  out.writeInt8LengthString(address);
  out.writeInt32(port);
  out.writeInt16LengthString(keyurl);
  // writeData writes no count, so the ex block gets an Int32 count in front.
  out.writeInt32(static_cast<int32_t>(ex.size()));
  out.writeData(ex);
  out.writeInt16LengthString(json);
  return out.toBytes();
}

}  // namespace jqtest
