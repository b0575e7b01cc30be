/*
 * Checks the AES-128-CBC routine and crc32. Encryption and decryption are compared with answers
 * made by openssl enc under a fixed key and IV. Every length from 0 to 48 bytes is round-tripped,
 * and the failure results for bad padding and a partial block are checked. Each aes128cbc call
 * returns a CipherResult whose ok flag, error text and out bytes the tests read together. Even a
 * failed call may carry output.
 */
#include <gtest/gtest.h>

#include <string>

#include "crypto/Aes128Cbc.h"
#include "crypto/Crc32.h"

namespace plat::crypto {
namespace {

// One fixed key and IV shared by every case, so the stored cipher texts can be checked and made
// again with openssl.
constexpr Key128 kKey{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                      0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
constexpr Key128 kIv{0xf0, 0xe0, 0xd0, 0xc0, 0xb0, 0xa0, 0x90, 0x80,
                     0x70, 0x60, 0x50, 0x40, 0x30, 0x20, 0x10, 0x00};

// A named pair of plain text and the cipher text openssl gives for it; the name becomes the test's
// name.
struct KnownAnswer {
  const char* name;
  std::string plain;
  Bytes cipher;  // from `openssl enc -aes-128-cbc -K <kKey> -iv <kIv>`
};

class Aes128CbcKnownAnswer : public testing::TestWithParam<KnownAnswer> {};

TEST_P(Aes128CbcKnownAnswer, EncryptsAsOpensslEnc) {
  // asBytes turns the text into the byte input; DecryptsBackToThePlainText uses asText for the
  // reverse.
  const CipherResult result = aes128cbc(CipherOperation::Encrypt, kKey, kIv, asBytes(GetParam().plain));
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.out, GetParam().cipher);
}

TEST_P(Aes128CbcKnownAnswer, DecryptsBackToThePlainText) {
  const CipherResult result = aes128cbc(CipherOperation::Decrypt, kKey, kIv, GetParam().cipher);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(asText(result.out), GetParam().plain);
}

// Each vector runs both the encrypt and the decrypt test, named by its name field.
INSTANTIATE_TEST_SUITE_P(
    OpensslVectors, Aes128CbcKnownAnswer,
    testing::Values(
        // Empty input still gives one block: a whole block of padding.
        KnownAnswer{
            "Empty",
            "",
            {0x64, 0x31, 0x99, 0x56, 0x11, 0xc0, 0xa3, 0x0f, 0x53, 0xdf, 0x17, 0x10, 0xcf, 0xc3, 0xeb, 0x76}},
        KnownAnswer{
            "PartBlock",
            "hello",
            {0x49, 0xa5, 0xe4, 0x64, 0x2d, 0x0e, 0x3c, 0xdd, 0x7f, 0xd8, 0x4b, 0xe9, 0xdd, 0xf1, 0x29, 0x9b}},
        // Exactly one block: the padding adds a second.
        KnownAnswer{
            "OneBlock", "JQ client packet", {0xf8, 0xba, 0xb3, 0x34, 0xbc, 0x0b, 0x48, 0x98, 0x9f, 0xfc, 0x60,
                                             0x37, 0x5d, 0x09, 0xfa, 0x18, 0xf3, 0x64, 0x45, 0x4f, 0x84, 0x74,
                                             0x28, 0xd7, 0x3e, 0x29, 0x85, 0x7d, 0x7c, 0xd5, 0xa1, 0xd9}},
        KnownAnswer{"SeveralBlocks",
                    "The quick brown fox jumps over the lazy dog",
                    {0x9b, 0xbb, 0x36, 0x0d, 0xa0, 0x06, 0xde, 0x26, 0x11, 0x73, 0x6a, 0xc3,
                     0xaa, 0xd9, 0xa4, 0x0c, 0x95, 0xec, 0x3a, 0x06, 0x91, 0xc3, 0xde, 0x27,
                     0x6b, 0x5c, 0xa1, 0x40, 0x42, 0xa0, 0x8c, 0x95, 0xa3, 0xbd, 0x38, 0xb0,
                     0x0d, 0x68, 0x31, 0x9e, 0xdf, 0x33, 0x36, 0x40, 0x91, 0x57, 0x12, 0xc9}}),
    [](const testing::TestParamInfo<KnownAnswer>& info) { return std::string(info.param.name); });

TEST(Aes128Cbc, RoundTripsEveryLengthAroundTheBlockSize) {
  // Lengths 0 to 48 cover the empty input, every partial block and the exact multiples 16, 32 and
  // 48.
  for (size_t length = 0; length <= 48; ++length) {
    Bytes plain(length);
    // Varied byte values, so a swapped or dropped block would show in the round trip.
    for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i * 37 + 11);
    const CipherResult sealed = aes128cbc(CipherOperation::Encrypt, kKey, kIv, plain);
    ASSERT_TRUE(sealed.ok);
    // Padding always adds at least one byte: 0 and 15 bytes give 16, 16 gives 32, and 48 gives 64.
    EXPECT_EQ(sealed.out.size(), (length / 16 + 1) * 16) << length;
    const CipherResult opened = aes128cbc(CipherOperation::Decrypt, kKey, kIv, sealed.out);
    ASSERT_TRUE(opened.ok) << length;
    EXPECT_EQ(opened.out, plain);
  }
}

TEST(Aes128Cbc, BadPaddingFailsAndKeepsTheBlocksBeforeIt) {
  // "JQ client packet" then "0123456789abcde\0", encrypted without padding: the last byte is
  // no valid padding length.
  const Bytes cipher{0xf8, 0xba, 0xb3, 0x34, 0xbc, 0x0b, 0x48, 0x98, 0x9f, 0xfc, 0x60,
                     0x37, 0x5d, 0x09, 0xfa, 0x18, 0xe0, 0x87, 0xb3, 0xe1, 0xf0, 0x29,
                     0x9e, 0xbc, 0x0d, 0xa7, 0x8d, 0x28, 0x8c, 0xee, 0xd5, 0xf5};
  // Decryption reports failure, but it still returns the output it had.
  const CipherResult result = aes128cbc(CipherOperation::Decrypt, kKey, kIv, cipher);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  // The output keeps the first, well-formed block and drops the bad final block.
  EXPECT_EQ(asText(result.out), "JQ client packet");
}

TEST(Aes128Cbc, DecryptingAPartialBlockFails) {
  // Fifteen bytes are not a whole 16-byte block.
  const Bytes cipher(15, 0xab);
  const CipherResult result = aes128cbc(CipherOperation::Decrypt, kKey, kIv, cipher);
  // Unlike bad padding, a partial block yields no output bytes at all.
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.out.empty());
}

TEST(Crc32, MatchesTheStandardCheckValues) {
  struct Case {
    std::string input;
    uint32_t crc;
  };
  // The empty input gives zero, and "123456789" is the usual CRC-32 check input.
  const Case cases[] = {
      {"", 0x00000000u},
      {"123456789", 0xCBF43926u},
      {"a", 0xE8B7BE43u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  // Streaming the input names the failing case in the message.
  for (const Case& c : cases) EXPECT_EQ(crc32(asBytes(c.input)), c.crc) << c.input;
}

}  // namespace
}  // namespace plat::crypto
