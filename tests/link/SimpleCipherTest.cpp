/*
 * Checks SimpleCipher, an AES-128-CBC wrapper with PKCS#7 padding. The shared aes() instance uses
 * a fixed key and IV, encrypt2 and decrypt2 return optional bytes, and doCipher returns an ok flag
 * with its output. Failures write a line with a status code to the system log, and setKey and
 * setIV change only the instance they are called on.
 */
#include "link/SimpleCipher.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "foundation/SystemLog.h"

namespace jq {
namespace {

using plat::Bytes;
using plat::crypto::CipherOperation;

// openssl enc -aes-128-cbc -K <"qBlue7$%tRain!pX" as hex> -iv 17c4b3e9a02d6f58c1e8149b3a6d2f80
// of the three bytes "abc".
const Bytes kAbcCiphertext = {0x87, 0xa7, 0x45, 0x8e, 0xf4, 0xea, 0xbd, 0x30,
                              0xf8, 0x19, 0x39, 0xe0, 0xbe, 0xce, 0xa3, 0x6c};

const Bytes kAbc = {'a', 'b', 'c'};

TEST(SimpleCipher, EncryptsWithTheFixedKeyAndVector) {
  EXPECT_EQ(SimpleCipher::aes().encrypt2(kAbc.data(), kAbc.size()), kAbcCiphertext);
  EXPECT_EQ(SimpleCipher::aes().decrypt2(kAbcCiphertext.data(), kAbcCiphertext.size()), kAbc);
  // aes() hands back the same object on every call.
  EXPECT_EQ(&SimpleCipher::aes(), &SimpleCipher::aes());
}

TEST(SimpleCipher, RoundTripsEverySizeWithPkcs7) {
  for (size_t size : {0, 1, 15, 16, 17, 4096}) {
    SCOPED_TRACE(size);
    const Bytes plain(size, 0x61);
    const auto encrypted = SimpleCipher::aes().encrypt2(plain.data(), plain.size());
    ASSERT_TRUE(encrypted);
    // PKCS#7 always adds padding, so the size is (size / 16 + 1) * 16: 17 bytes become 32, 16
    // become 32 and 0 become 16.
    EXPECT_EQ(encrypted->size(), (size / 16 + 1) * 16);
    EXPECT_EQ(SimpleCipher::aes().decrypt2(encrypted->data(), encrypted->size()), plain);
  }
}

TEST(SimpleCipher, FieldCodecsHandBackTheSameBytes) {
  // Unlike the 2 forms, encrypt and decrypt give back their input unchanged.
  EXPECT_EQ(SimpleCipher::aes().encrypt(kAbc.data(), kAbc.size()), kAbc);
  EXPECT_EQ(SimpleCipher::aes().decrypt(kAbc.data(), kAbc.size()), kAbc);
}

TEST(SimpleCipher, EmptyPlaintextIsLoggedAndStillEncrypted) {
  plat::SystemLogCapture log;
  const auto encrypted = SimpleCipher::aes().encrypt2(nullptr, 0);
  ASSERT_TRUE(encrypted);
  EXPECT_EQ(encrypted->size(), 16u);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Empty plaintext passed in."});
}

TEST(SimpleCipher, DecryptionFailureIsVisibleAndLogged) {
  plat::SystemLogCapture log;
  const Bytes zeros(16, 0);  // decrypts to a block ending in 0x95: no valid padding
  EXPECT_EQ(SimpleCipher::aes().decrypt2(zeros.data(), zeros.size()), std::nullopt);
  // A length of 5 is not a whole block, and it fails and logs the same way.
  EXPECT_EQ(SimpleCipher::aes().decrypt2(zeros.data(), 5), std::nullopt);
  EXPECT_EQ(log.lines(), std::vector<std::string>(2, "Problem with encipherment ccStatus == -4304"));
}

TEST(SimpleCipher, DoCipherRefusesKeysThatAreNot16Bytes) {
  plat::SystemLogCapture log;
  // A 5-byte key is refused: two log lines, ok false and empty output.
  const auto result = SimpleCipher::doCipher(kAbc, plat::asBytes("short"), CipherOperation::Encrypt,
                                             plat::crypto::Key128{});
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.out.empty());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "Disjoint choices for key size.",
                             "Problem creating the context, ccStatus == -4300."}));
}

TEST(SimpleCipher, SetKeyAndSetIVReplaceWhatTheCipherUses) {
  SimpleCipher cipher;
  // Only the bytes before the zero byte become the key, matching a Key128 of 'k','e','y' followed
  // by zeros.
  cipher.setKey(std::string_view("key\0ignored", 11));
  const plat::crypto::Key128 key = {'k', 'e', 'y'};
  std::array<uint8_t, 16> iv;
  iv.fill(0x42);
  cipher.setIV(iv);
  const auto expected = SimpleCipher::doCipher(kAbc, key, CipherOperation::Encrypt, iv);
  ASSERT_TRUE(expected.ok);
  EXPECT_EQ(cipher.encrypt2(kAbc.data(), kAbc.size()), expected.out);
  EXPECT_NE(expected.out, kAbcCiphertext);
  // The shared cipher keeps the fixed key.
  EXPECT_EQ(SimpleCipher::aes().encrypt2(kAbc.data(), kAbc.size()), kAbcCiphertext);
}

}  // namespace
}  // namespace jq
