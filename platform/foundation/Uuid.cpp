#include "foundation/Uuid.h"

#include <uuid/uuid.h>

namespace plat {

std::optional<UuidBytes> uuidParse(std::string_view text) {
  constexpr size_t kTextLength = 36;
  if (text.size() != kTextLength) return std::nullopt;
  // libuuid reads a NUL-terminated text; a view may have neither the end nor the terminator.
  const std::string terminated(text);
  UuidBytes bytes{};
  if (uuid_parse(terminated.c_str(), bytes.data()) != 0) return std::nullopt;
  return bytes;
}

std::string uuidFormatUpper(const UuidBytes& bytes) {
  char text[37];
  uuid_unparse_upper(bytes.data(), text);
  return text;
}

std::string uuidGenerate() {
  UuidBytes bytes{};
  uuid_generate_random(bytes.data());
  return uuidFormatUpper(bytes);
}

}  // namespace plat
