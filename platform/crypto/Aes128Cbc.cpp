/*
 * Encrypts or decrypts one whole message with AES-128-CBC through OpenSSL's EVP interface, using
 * one fetched cipher object and a fresh context per call.
 */
#include "crypto/Aes128Cbc.h"

#include <openssl/evp.h>

#include <memory>

namespace plat::crypto {
namespace {

struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
struct CipherDeleter {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};

// Fetched once: an implicit fetch on every init costs more than a small packet's encryption.
const EVP_CIPHER* aes128cbcCipher() {
  // A function-local static, so the fetch runs once and is thread-safe, and the cipher is freed at
  // exit.
  static const std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(
      EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
  return cipher.get();
}

}  // namespace

CipherResult aes128cbc(CipherOperation operation, const Key128& key, const Key128& iv,
                       ByteView input) {
  CipherResult result;
  const EVP_CIPHER* cipher = aes128cbcCipher();
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
  // A failed fetch stays null for the whole process, so every call then fails here.
  if (cipher == nullptr || !ctx) {
    result.error = "cannot create the cipher context";
    return result;
  }
  const int encrypt = operation == CipherOperation::Encrypt ? 1 : 0;
  if (EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv.data(), encrypt, nullptr) != 1) {
    result.error = "cannot initialise the cipher";
    return result;
  }
  // PKCS#7 adds at most one block; a decryption never grows.
  result.out.resize(input.size() + 16);
  int updated = 0;
  if (EVP_CipherUpdate(ctx.get(), result.out.data(), &updated, input.data(),
                       static_cast<int>(input.size())) != 1) {
    result.out.clear();
    result.error = "cipher update failed";
    return result;
  }
  int finished = 0;
  const bool finalOk = EVP_CipherFinal_ex(ctx.get(), result.out.data() + updated, &finished) == 1;
  // On a failed final only the update's bytes remain in `out`.
  result.out.resize(static_cast<size_t>(updated + (finalOk ? finished : 0)));
  result.ok = finalOk;
  if (!finalOk) result.error = encrypt ? "cipher final failed" : "bad padding";
  return result;
}

}  // namespace plat::crypto
