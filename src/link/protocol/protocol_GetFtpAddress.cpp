#include "link/protocol/protocol_GetFtpAddress.h"

#include <optional>
#include <string>

#include "foundation/Json.h"
#include "link/byteStream.h"
#include "link/dm.h"

namespace jq {
namespace {

// The port may come as a number or as a text; dm keeps the text form either way.
std::optional<std::string> member(const nlohmann::ordered_json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  return plat::textForm(&*found);
}

}  // namespace

int protocol_GetFtpAddress::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  byteStream stream(data, length);
  stream.readInt8();
  stream.readInt32();
  const std::optional<nlohmann::ordered_json> answer =
      plat::parseObject(stream.readInt32LengthString().value_or(""));
  if (!answer) return 1;
  const auto state = dm::getInstance();
  state->ftpip = member(*answer, "ftpip");
  state->ftpprot = member(*answer, "ftpport");
  return 1;
}

}  // namespace jq
