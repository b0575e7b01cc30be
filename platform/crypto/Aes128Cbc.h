// Aes128Cbc: AES-128 in CBC mode with PKCS#7 padding (the phone's CommonCrypto cipher),
// through OpenSSL. One call per message; nothing is kept between calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/Bytes.h"

namespace plat::crypto {

using Key128 = std::array<uint8_t, 16>;

enum class CipherOperation { Encrypt, Decrypt };

// `out` holds every byte the cipher produced, also when a step failed (as the phone's
// cipher returns them); `ok` tells whether the whole run succeeded, `error` why not.
struct CipherResult {
  Bytes out;
  bool ok = false;
  std::string error;
};

[[nodiscard]] CipherResult aes128cbc(CipherOperation operation, const Key128& key, const Key128& iv,
                                     ByteView input);

}  // namespace plat::crypto
