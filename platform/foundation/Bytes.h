// Bytes: the owned byte block of the platform layer (the phone's data object).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView asBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

inline std::string_view asText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The bytes as the phone prints a data object: lower-case hex in groups of four bytes between
// angle brackets ("<0a1b2c3d 4e5f>"; "<>" when empty). Device tokens are sent in this form.
std::string platformDescription(ByteView bytes);

}  // namespace plat
