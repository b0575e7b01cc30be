/*
 * Runs AES-128-CBC over whole buffers with one shared key and IV, set at construction and
 * replaceable through setKey and setIV. Each call copies the key and IV under the mutex and then
 * ciphers outside it, so a concurrent setKey only affects later calls. Failures go to the system
 * log with fixed status numbers, and encrypt2 and decrypt2 then return nullopt.
 */
#include "link/SimpleCipher.h"

#include <algorithm>
#include <string>

#include "foundation/SystemLog.h"

namespace jq {
namespace {

using plat::crypto::CipherOperation;
using plat::crypto::Key128;

// The status numbers of the phone's cipher, kept in the log lines peers' logs are read with.
constexpr int kCCParamError = -4300;
constexpr int kCCMemoryFailure = -4302;
constexpr int kCCDecodeError = -4304;

constexpr Key128 kKey = {'q', 'B', 'l', 'u', 'e', '7', '$', '%',
                         't', 'R', 'a', 'i', 'n', '!', 'p', 'X'};
constexpr Key128 kIV = {0x17, 0xc4, 0xb3, 0xe9, 0xa0, 0x2d, 0x6f, 0x58,
                        0xc1, 0xe8, 0x14, 0x9b, 0x3a, 0x6d, 0x2f, 0x80};

}  // namespace

SimpleCipher::SimpleCipher() : key_(kKey), iv_(kIV) {}

// One instance shared by every caller, built on first use.
SimpleCipher& SimpleCipher::aes() {
  static SimpleCipher shared;
  return shared;
}

plat::crypto::CipherResult SimpleCipher::doCipher(plat::ByteView data, plat::ByteView key,
                                                  CipherOperation context, const Key128& iv) {
  // Empty input is only logged; the cipher still runs on it.
  if (data.empty()) plat::systemLog("Empty plaintext passed in.");
  // Only a 16-byte key is accepted; any other length fails before ciphering.
  if (key.size() != Key128{}.size()) {
    plat::systemLog("Disjoint choices for key size.");
    plat::systemLog("Problem creating the context, ccStatus == " + std::to_string(kCCParamError) +
                    ".");
    return {.out = {}, .ok = false, .error = "key size"};
  }
  Key128 fixedKey;
  std::copy(key.begin(), key.end(), fixedKey.begin());
  auto result = plat::crypto::aes128cbc(context, fixedKey, iv, data);
  if (!result.ok) {
    // With a valid key only the last step can fail: bad padding or a wrong final block.
    const int status = context == CipherOperation::Decrypt ? kCCDecodeError : kCCMemoryFailure;
    plat::systemLog("Problem with encipherment ccStatus == " + std::to_string(status));
  }
  return result;
}

std::optional<plat::Bytes> SimpleCipher::run(CipherOperation operation, const uint8_t* bytes,
                                             size_t dataLen) const {
  // Copies taken under the lock keep one call on a matching key and IV pair.
  Key128 key;
  Key128 iv;
  {
    std::lock_guard lock(mutex_);
    key = key_;
    iv = iv_;
  }
  auto result = doCipher({bytes, dataLen}, key, operation, iv);
  if (!result.ok) return std::nullopt;
  return std::move(result.out);
}

std::optional<plat::Bytes> SimpleCipher::encrypt2(const uint8_t* bytes, size_t dataLen) const {
  return run(CipherOperation::Encrypt, bytes, dataLen);
}

std::optional<plat::Bytes> SimpleCipher::decrypt2(const uint8_t* bytes, size_t dataLen) const {
  return run(CipherOperation::Decrypt, bytes, dataLen);
}

plat::Bytes SimpleCipher::encrypt(const uint8_t* bytes, size_t dataLen) const {
  return {bytes, bytes + dataLen};
}

plat::Bytes SimpleCipher::decrypt(const uint8_t* bytes, size_t dataLen) const {
  return {bytes, bytes + dataLen};
}

void SimpleCipher::setKey(std::string_view key) {
  // The key ends at its first NUL byte, and at most 16 bytes are kept with the rest zero-filled:
  // "abc" gives a, b, c and 13 zero bytes, while a 20-byte key keeps its first 16.
  key = key.substr(0, std::min(key.find('\0'), key.size()));
  Key128 fresh{};
  std::copy_n(key.begin(), std::min(key.size(), fresh.size()), fresh.begin());
  std::lock_guard lock(mutex_);
  key_ = fresh;
}

// The span's fixed extent makes callers pass exactly 16 bytes.
void SimpleCipher::setIV(std::span<const uint8_t, 16> iv) {
  std::lock_guard lock(mutex_);
  std::copy(iv.begin(), iv.end(), iv_.begin());
}

}  // namespace jq
