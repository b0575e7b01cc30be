/*
 * Reads the account login packet in order with jq::byteStream: type 87, sender, sub-type 12, a
 * skipped length, organisation, kind, then two Int8-length strings and one Int32-length string.
 */
#include "testing/server/LoginRequest.h"

#include "link/byteStream.h"

namespace jqtest {
namespace {

constexpr int8_t kEnterprise = 87;
constexpr int8_t kAccountLogin = 12;

}  // namespace

std::optional<LoginRequest> LoginRequest::parse(plat::ByteView packet) {
  jq::byteStream in(packet);
  if (in.readInt8() != kEnterprise) return std::nullopt;
  LoginRequest request;
  request.sender = in.readInt32();
  if (in.readInt8() != kAccountLogin) return std::nullopt;
  // The rest length is the client's own count; the fields themselves say where they end.
  in.readInt32();
  request.orgid = in.readInt32();
  request.kind = in.readInt8();
  auto account = in.readInt8LengthString();
  auto password = in.readInt8LengthString();
  auto deviceInfo = in.readInt32LengthString();
  // A negative rest counts as a packet cut short; bytes left over after the device text are
  // accepted.
  if (in.rest() < 0 || !account || !password || !deviceInfo) return std::nullopt;
  request.account = std::move(*account);
  request.password = std::move(*password);
  request.deviceInfo = std::move(*deviceInfo);
  return request;
}

}  // namespace jqtest
