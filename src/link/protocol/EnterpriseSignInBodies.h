// EnterpriseSignInBodies: the bodies of the enterprise (87) sub-types of attendance: a sign-in
// or sign-out at the current place (36) and the history over a period (38).
// Writers write everything after the sub-type byte: the Int32 rest length, then the body.
// Readers read the body after the sub-type byte; neither tests the result, the JSON is always
// read, and JSON that does not parse reads as an empty object.
#pragma once

#include <cstdint>
#include <string_view>

#include "link/byteStream.h"
#include "link/protocol/SignInHistoryReply.h"
#include "link/protocol/SignInReply.h"

namespace jq {

class EnterpriseSignInBodies {
 public:
  // 36: {"guid", "type", "longitude", "latitude", "hight", "remark", "address"}.
  static void writeSignIn(byteStream& out, int32_t orgid, std::string_view json);
  // 38: {"guid", "startdate", "enddate", "getjqid"}.
  static void writeGetSignInHistory(byteStream& out, int32_t orgid, std::string_view json);

  static SignInReply readSignIn(byteStream& in);
  static SignInHistoryReply readSignInHistory(byteStream& in);
};

}  // namespace jq
