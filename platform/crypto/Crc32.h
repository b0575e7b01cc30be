// Crc32: the standard CRC-32 (reflected polynomial 0xEDB88320, preset and inverted), as
// zlib's crc32 started from 0 computes it.
#pragma once

#include <cstdint>

#include "foundation/Bytes.h"

namespace plat::crypto {

[[nodiscard]] uint32_t crc32(ByteView data);

}  // namespace plat::crypto
