// Uuid: 16-byte identifiers in their canonical 36-character text (byte order = text order).
// Parsing answers nullopt for anything but the canonical form; texts are written upper case.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

using UuidBytes = std::array<uint8_t, 16>;

// Accepts "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in either case.
[[nodiscard]] std::optional<UuidBytes> uuidParse(std::string_view text);
std::string uuidFormatUpper(const UuidBytes& bytes);
// A new random (version 4) identifier, upper case.
std::string uuidGenerate();

}  // namespace plat
