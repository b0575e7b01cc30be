/*
 * Checks JqPackager's framing. pack wraps an encrypted packet as 0x02, a two-byte little-endian
 * version, a two-byte little-endian length (payload plus 5), the payload, the little-endian CRC-32
 * of the payload and the end byte 0x03. appendData buffers received bytes and unpack takes frames
 * back out. unpack returns nullopt when it needs more bytes or has none, empty Bytes when it drops
 * a bad candidate frame, and the packet otherwise. The tests cover split frames, garbage, damaged
 * fields, the remove flag and a feeder on another thread.
 */
#include "link/JqPackager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "crypto/Crc32.h"
#include "foundation/SystemLog.h"

namespace jq {
namespace {

using plat::Bytes;

// Packet type 3 from JQ number 10001 with a 16-byte text: two cipher blocks.
const Bytes kPlain = {0x03, 0x11, 0x27, 0x00, 0x00, 'h', 'e', 'l', 'l', 'o', '-',
                      'j',  'q',  '-',  'f',  'r',  'a', 'm', 'e', '!', '!'};
// Made with `openssl enc -aes-128-cbc -K <key as hex> -iv 17c4...2f80` and Python's zlib.crc32.
const Bytes kFrame = {0x02, 0x01, 0x00, 0x25, 0x00, 0x35, 0x7d, 0xf5, 0xde, 0xe2, 0xe3,
                      0x82, 0x9a, 0x50, 0x8d, 0x43, 0x3c, 0x1a, 0xaf, 0x72, 0xd9, 0xeb,
                      0x8d, 0xc5, 0x08, 0x7b, 0xe2, 0xdd, 0xf8, 0x62, 0xf9, 0x19, 0xf9,
                      0x7a, 0x6b, 0x06, 0x23, 0xfa, 0xce, 0x8d, 0xbc, 0x03};

// Joins the parts in the order given, so concat({a, b}) is a's bytes followed by b's.
Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A frame around any payload; the fields not given are the right ones.
struct FrameParts {
  Bytes payload;
  uint16_t version = 1;
  std::optional<uint16_t> length;
  std::optional<uint32_t> checksum;
  uint8_t end = 0x03;
};

// Length and checksum are computed unless given. For the 32-byte payload of kFrame the length is
// 37, written as 0x25 0x00, and the CRC is taken over those 32 bytes alone.
Bytes frameOf(const FrameParts& parts) {
  const auto n = static_cast<uint16_t>(parts.payload.size());
  const uint16_t length = parts.length.value_or(static_cast<uint16_t>(n + 5));
  const uint32_t checksum = parts.checksum.value_or(plat::crypto::crc32(parts.payload));
  Bytes frame = {0x02, static_cast<uint8_t>(parts.version), static_cast<uint8_t>(parts.version >> 8),
                 static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
  frame.insert(frame.end(), parts.payload.begin(), parts.payload.end());
  // The checksum is written lowest byte first, matching the byte order of the version and length
  // fields.
  for (int shift = 0; shift < 32; shift += 8) frame.push_back(static_cast<uint8_t>(checksum >> shift));
  frame.push_back(parts.end);
  return frame;
}

// Drops the 5 head bytes and the 5 tail bytes (4 checksum bytes and the end byte), so the frame
// must hold at least 10 bytes.
Bytes payloadOf(const Bytes& frame) { return {frame.begin() + 5, frame.end() - 5}; }

class JqPackagerTest : public testing::Test {
 protected:
  Bytes packed(const Bytes& packet) { return packager.pack(packet); }

  plat::SystemLogCapture log;
  JqPackager packager;
};

TEST_F(JqPackagerTest, PackMatchesAFrameMadeOutsideTheCode) {
  EXPECT_EQ(packed(kPlain), kFrame);
  packager.appendData(kFrame);
  EXPECT_EQ(packager.unpack(true), kPlain);
}

// One byte pads up to one 16-byte block: 16 + 5 = 21 (0x15) in the length field, and the frame is
// 5 + 16 + 5 = 26 bytes. Rebuilding the frame from its payload with default fields also checks the
// checksum and the end byte.
TEST_F(JqPackagerTest, PackOfOneByteGivesA26ByteFrame) {
  const Bytes frame = packed({0x03});
  ASSERT_EQ(frame.size(), 26u);
  EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 5), (Bytes{0x02, 0x01, 0x00, 0x15, 0x00}));
  EXPECT_EQ(frame.back(), 0x03);
  EXPECT_EQ(frameOf({.payload = payloadOf(frame)}), frame);
}

// 65,519 bytes pad to 65,520 (4,095 blocks), and 65,520 + 5 = 65,525 fits the 16-bit length field.
// One more byte pads to 65,536, which cannot fit, so pack returns empty Bytes and logs an error.
TEST_F(JqPackagerTest, LargestPacketRoundTripsAndOneMoreIsRefused) {
  ASSERT_EQ(JqPackager::kMaxPacket, 65519u);
  const Bytes largest(JqPackager::kMaxPacket, 0x5A);
  const Bytes frame = packed(largest);
  ASSERT_EQ(frame.size(), 65530u);
  EXPECT_EQ(frame[3], 0xF5);  // 65,520 payload bytes + 5
  EXPECT_EQ(frame[4], 0xFF);
  packager.appendData(frame);
  EXPECT_EQ(packager.unpack(true), largest);

  EXPECT_EQ(packed(Bytes(JqPackager::kMaxPacket + 1, 0x5A)), Bytes());
  EXPECT_TRUE(log.contains("[e][jqsdk]packet too large to frame:65520 bytes (at most 65519)"));
}

// Both frames arrive in one append. After the second one comes out the buffer is empty, so the
// third call returns nullopt and logs nothing.
TEST_F(JqPackagerTest, TwoFramesAtOnceComeOutOneByOneThenNothing) {
  const Bytes second = packed({0x07, 0x01});
  packager.appendData(concat({kFrame, second}));
  EXPECT_EQ(packager.unpack(true), kPlain);
  EXPECT_EQ(packager.unpack(true), (Bytes{0x07, 0x01}));
  log.clear();
  EXPECT_EQ(packager.unpack(true), std::nullopt);
  // An empty buffer answers without a word; anything left would have been searched and logged.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(JqPackagerTest, GarbageBeforeAFrameIsSkipped) {
  packager.appendData(concat({{0x00, 0xFF}, kFrame}));
  EXPECT_EQ(packager.unpack(true), kPlain);
  EXPECT_EQ(packager.unpack(true), std::nullopt);
}

// With no 0x02 in the buffer, unpack warns and discards all of it. That is why kFrame appended
// afterwards parses from its own start byte.
TEST_F(JqPackagerTest, BytesWithoutAStartByteAreDropped) {
  packager.appendData(Bytes{0x01, 0x03, 0xFF});
  EXPECT_EQ(packager.unpack(true), std::nullopt);
  EXPECT_TRUE(log.contains("[w][jqsdk]not found header"));
  // Nothing of the garbage is left to spoil the next frame.
  packager.appendData(kFrame);
  EXPECT_EQ(packager.unpack(true), kPlain);
}

// The 0x55 before the start byte is discarded, but the lone 0x02 stays buffered. The rest of
// kFrame, appended without its first byte, completes the frame.
TEST_F(JqPackagerTest, ALoneStartByteIsKept) {
  packager.appendData(Bytes{0x55, 0x02});
  EXPECT_EQ(packager.unpack(true), std::nullopt);
  EXPECT_TRUE(log.contains("[d][jqsdk]only header, no data, wait data.."));
  packager.appendData(Bytes(kFrame.begin() + 1, kFrame.end()));
  EXPECT_EQ(packager.unpack(true), kPlain);
}

// Each cut uses a fresh packager and the junk byte 0x09 in front. The warning depends on how much
// was received: cut 2 leaves one version byte, cuts 3 and 4 leave the length incomplete, and from
// 5 on the log counts the bytes after the head against 37. For example, cut 10 gives "[5/37]". The
// last cut lacks only the end byte and gives "[36/37]".
TEST_F(JqPackagerTest, AFrameCutAnywhereWaitsForTheRest) {
  for (size_t cut = 2; cut < kFrame.size(); ++cut) {
    SCOPED_TRACE(cut);
    JqPackager fresh;
    log.clear();
    fresh.appendData(concat({{0x09}, Bytes(kFrame.begin(), kFrame.begin() + cut)}));
    EXPECT_EQ(fresh.unpack(true), std::nullopt);
    const std::string expected = cut == 2   ? "wait for version"
                                 : cut < 5 ? "wait for datalen."
                                           : "length is not enough:[" + std::to_string(cut - 5) +
                                                 "/37]";
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[w][jqsdk]" + expected});
    fresh.appendData(Bytes(kFrame.begin() + static_cast<long>(cut), kFrame.end()));
    EXPECT_EQ(fresh.unpack(true), kPlain);
    EXPECT_EQ(fresh.unpack(true), std::nullopt);
  }
}

TEST_F(JqPackagerTest, VersionZeroIsAccepted) {
  packager.appendData(frameOf({.payload = payloadOf(kFrame), .version = 0}));
  EXPECT_EQ(packager.unpack(true), kPlain);
}

// drops is the number of unpack calls that return empty Bytes before kFrame comes out.
struct DamagedCase {
  const char* name;
  FrameParts parts;
  std::string warning;
  // Start bytes inside the damaged frame are candidates too, each dropped in turn.
  int drops = 1;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedFrame : public JqPackagerTest, public testing::WithParamInterface<DamagedCase> {};

// Each dropped candidate returns empty Bytes, not nullopt, so the caller can tell a discarded
// frame apart from missing data and call again.
TEST_P(DamagedFrame, IsDroppedAndTheFrameAfterItComesOut) {
  const auto& c = GetParam();
  packager.appendData(concat({frameOf(c.parts), kFrame}));
  for (int i = 0; i < c.drops; ++i) EXPECT_EQ(packager.unpack(true), Bytes()) << i;
  EXPECT_TRUE(log.contains("[w][jqsdk]" + c.warning)) << testing::PrintToString(log.lines());
  EXPECT_EQ(packager.unpack(true), kPlain);
  EXPECT_EQ(packager.unpack(true), std::nullopt);
}

// In LengthBelow5 the 48 in the warning is every byte buffered after the 5-byte head: 1 payload
// byte, 4 checksum bytes, the end byte and the 42 bytes of kFrame.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFrame,
    testing::Values(
        // Its version field 02 00 starts a candidate of version 0x2500.
        DamagedCase{"Version2", {.payload = payloadOf(kFrame), .version = 2},
                    "packager version is unprocessable:2", 2},
        DamagedCase{"LengthBelow5", {.payload = {0xFF}, .length = 4},
                    "length is not enough:[48/4]"},
        DamagedCase{"WrongEndByte", {.payload = payloadOf(kFrame), .end = 0x04},
                    "end charactor is error."},
        DamagedCase{"WrongChecksum", {.payload = payloadOf(kFrame), .checksum = 0x12345678},
                    "checksum error."},
        // Sixteen zero bytes decrypt under the fixed key to a block ending in 0x95.
        DamagedCase{"BadPadding", {.payload = Bytes(16, 0x00)}, "decrypt error, frame dropped."},
        DamagedCase{"NotWholeBlocks", {.payload = Bytes(5, 0x00)}, "decrypt error, frame dropped."}),
    [](const auto& info) { return std::string(info.param.name); });

// Both the damaged frame and the candidate found inside it return empty Bytes; only the third call
// reaches kFrame.
TEST_F(JqPackagerTest, WrongChecksumSearchesOnFromTheByteAfterItsStart) {
  // A start byte inside the damaged frame is the next candidate.
  Bytes damaged = frameOf({.payload = {0x11, 0x02, 0x00, 0x00}, .checksum = 1});
  packager.appendData(concat({damaged, kFrame}));
  EXPECT_EQ(packager.unpack(true), Bytes());
  EXPECT_TRUE(log.contains("checksum error."));
  log.clear();
  // From the inner 0x02: version 0, length 0 -> too short.
  EXPECT_EQ(packager.unpack(true), Bytes());
  EXPECT_TRUE(log.contains("length is not enough:"));
  EXPECT_EQ(packager.unpack(true), kPlain);
}

// unpack(false) returns the packet but leaves it buffered, so the same packet comes back until
// unpack(true) removes it.
TEST_F(JqPackagerTest, WithoutRemoveTheFrameStays) {
  packager.appendData(concat({{0x00}, kFrame}));
  EXPECT_EQ(packager.unpack(false), kPlain);
  EXPECT_EQ(packager.unpack(false), kPlain);
  EXPECT_EQ(packager.unpack(true), kPlain);
  EXPECT_EQ(packager.unpack(true), std::nullopt);
}

// The 20 bytes of a partial frame are thrown away; if they stayed, they would be read as the start
// of the frame that follows.
TEST_F(JqPackagerTest, ClearCacheForgetsAHalfFrame) {
  packager.appendData(Bytes(kFrame.begin(), kFrame.begin() + 20));
  packager.clearCache();
  packager.appendData(kFrame);
  EXPECT_EQ(packager.unpack(true), kPlain);
}

// 0xCBF43926 is the well-known CRC-32 check value for the text "123456789", and empty input gives
// 0.
TEST_F(JqPackagerTest, ChecksumIsTheStandardCrc32) {
  EXPECT_EQ(JqPackager::getChecksum(plat::asBytes("123456789")), 0xCBF43926u);
  EXPECT_EQ(JqPackager::getChecksum({}), 0u);
}

// The feeder appends 300 frames while this thread unpacks. Every packet must equal kPlain whole,
// so an append and an unpack must never interleave partway through a frame. nullopt here only
// means the next frame has not arrived yet, so the loop yields and tries again.
TEST_F(JqPackagerTest, FramesAppendedOnOneThreadComeOutWholeOnAnother) {
  constexpr int kFrames = 300;
  std::thread feeder([&] {
    for (int i = 0; i < kFrames; ++i) packager.appendData(kFrame);
  });
  int delivered = 0;
  while (delivered < kFrames) {
    const auto packet = packager.unpack(true);
    if (!packet) {
      std::this_thread::yield();
      continue;
    }
    ASSERT_EQ(*packet, kPlain);
    ++delivered;
  }
  feeder.join();
  EXPECT_EQ(packager.unpack(true), std::nullopt);
}

}  // namespace
}  // namespace jq
