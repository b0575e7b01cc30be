// Bytes: the owned byte block of the platform layer (the phone's data object).
#pragma once

#include <cstdint>
#include <span>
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

}  // namespace plat
