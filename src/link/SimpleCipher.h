// SimpleCipher: the one packet cipher (AES-128-CBC, PKCS#7, fixed key and vector) and the
// field codecs of some text fields. A cipher failure is logged and returned as nullopt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

#include "crypto/Aes128Cbc.h"
#include "foundation/Bytes.h"

namespace jq {

class SimpleCipher {
 public:
  SimpleCipher();

  // Shared by the whole process, like the key and vector it holds.
  static SimpleCipher& aes();

  [[nodiscard]] std::optional<plat::Bytes> encrypt2(const uint8_t* bytes, size_t dataLen) const;
  [[nodiscard]] std::optional<plat::Bytes> decrypt2(const uint8_t* bytes, size_t dataLen) const;
  // The field codecs hand back a plain copy: peers expect these fields as they are.
  plat::Bytes encrypt(const uint8_t* bytes, size_t dataLen) const;
  plat::Bytes decrypt(const uint8_t* bytes, size_t dataLen) const;
  // The text's first bytes, up to 16 and up to its first zero byte; the rest zero-filled.
  void setKey(std::string_view key);
  void setIV(std::span<const uint8_t, 16> iv);

  // Runs the cipher once under any key; only a 16-byte key fits AES-128. `out` holds every
  // byte produced, also on failure, and `ok` tells whether the run succeeded.
  [[nodiscard]] static plat::crypto::CipherResult doCipher(plat::ByteView data, plat::ByteView key,
                                             plat::crypto::CipherOperation context,
                                             const plat::crypto::Key128& iv);

 private:
  [[nodiscard]] std::optional<plat::Bytes> run(plat::crypto::CipherOperation operation,
                                               const uint8_t* bytes, size_t dataLen) const;

  mutable std::mutex mutex_;
  plat::crypto::Key128 key_;
  plat::crypto::Key128 iv_;
};

}  // namespace jq
