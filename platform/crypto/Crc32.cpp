/*
 * Computes the standard CRC-32 of any length of bytes with zlib, feeding it in pieces that fit its
 * 32-bit length.
 */
#include "crypto/Crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace plat::crypto {

uint32_t crc32(ByteView data) {
  // zlib's documented way to get the initial CRC value.
  uLong crc = ::crc32(0L, Z_NULL, 0);
  const uint8_t* p = data.data();
  size_t left = data.size();
  while (left > 0) {  // zlib takes the length as uInt
    // Chunks are at most uInt's maximum, so inputs longer than 4 GiB are not truncated.
    const auto chunk = static_cast<uInt>(std::min<size_t>(left, std::numeric_limits<uInt>::max()));
    crc = ::crc32(crc, p, chunk);
    p += chunk;
    left -= chunk;
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace plat::crypto
