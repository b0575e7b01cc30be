#include "link/JqPackager.h"

#include "crypto/Crc32.h"
#include "link/JqLog.h"
#include "link/SimpleCipher.h"

namespace jq {
namespace {

constexpr int8_t kStart = 0x02;
constexpr int8_t kEnd = 0x03;
constexpr int16_t kVersion = 1;
// Checksum and end byte: the length field counts them with the payload.
constexpr int32_t kTrailer = 5;
// Start, version and length in front of the payload.
constexpr int32_t kHeader = 5;

}  // namespace

JqPackager::JqPackager() = default;

plat::Bytes JqPackager::pack(plat::ByteView data) const {
  if (data.size() > kMaxPacket) {
    JqLog::e("packet too large to frame:%zu bytes (at most %zu)", data.size(), kMaxPacket);
    return {};
  }
  const auto payload = SimpleCipher::aes().encrypt2(data.data(), data.size());
  if (!payload) return {};
  const auto n = static_cast<int32_t>(payload->size());
  byteStream frame(kHeader + n + kTrailer);
  frame.writeInt8(kStart);
  frame.writeInt16(kVersion);
  frame.writeInt16(static_cast<int16_t>(n + kTrailer));
  frame.writeData(*payload);
  frame.writeInt32(static_cast<int32_t>(getChecksum(*payload)));
  frame.writeInt8(kEnd);
  return frame.toBytes();
}

int JqPackager::appendData(plat::ByteView data) {
  std::lock_guard lock(mutex_);
  bs.setCur(bs.length());
  bs.writeData(data);
  return 0;
}

std::optional<plat::Bytes> JqPackager::unpack(bool remove) {
  std::lock_guard lock(mutex_);
  if (bs.length() == 0) {
    bs.clear();
    return std::nullopt;
  }

  bs.setCur(0);
  int32_t h = -1;
  while (bs.rest() > 0) {
    if (bs.readInt8() == kStart) {
      h = bs.cur() - 1;
      break;
    }
  }
  if (bs.rest() <= 0) {
    bs.clear();
    if (h >= 0) {
      bs.writeInt8(kStart);
      JqLog::d("only header, no data, wait data..");
    } else {
      JqLog::w("not found header");
    }
    return std::nullopt;
  }
  // Dropping through the start byte lets the next call search on from the byte after it.
  const int32_t throughStart = h + 1;

  if (bs.rest() == 1) {
    JqLog::w("wait for version");
    bs.removeFirst(h);
    return std::nullopt;
  }
  const uint16_t version = bs.readUInt16();
  if (version >= 2) {
    JqLog::w("packager version is unprocessable:%d", version);
    bs.removeFirst(throughStart);
    return plat::Bytes();
  }
  if (bs.rest() < 2) {
    JqLog::w("wait for datalen.");
    bs.removeFirst(h);
    return std::nullopt;
  }
  const int32_t length = bs.readUInt16();
  const int32_t following = bs.rest();
  if (length < kTrailer) {
    JqLog::w("length is not enough:[%d/%d]", following, length);
    bs.removeFirst(throughStart);
    return plat::Bytes();
  }
  if (following < length) {
    JqLog::w("length is not enough:[%d/%d]", following, length);
    bs.removeFirst(h);
    return std::nullopt;
  }

  // The payload is used where it lies in the buffer, which stays put until the frame leaves.
  const plat::ByteView payload(bs.getData() + bs.cur(), static_cast<size_t>(length - kTrailer));
  bs.setCur(bs.cur() + length - kTrailer);
  const uint32_t checksum = bs.readUInt32();
  if (bs.readInt8() != kEnd) {
    JqLog::w("end charactor is error.");
    bs.removeFirst(throughStart);
    return plat::Bytes();
  }
  if (checksum != getChecksum(payload)) {
    JqLog::w("checksum error.");
    bs.removeFirst(throughStart);
    return plat::Bytes();
  }

  auto packet = SimpleCipher::aes().decrypt2(payload.data(), payload.size());
  if (remove) bs.removeFirst(bs.cur());
  if (!packet) {
    // A frame that passed its checksum but does not decrypt is dropped whole, never delivered.
    JqLog::w("decrypt error, frame dropped.");
    return plat::Bytes();
  }
  return packet;
}

void JqPackager::clearCache() {
  std::lock_guard lock(mutex_);
  bs.clear();
}

uint32_t JqPackager::getChecksum(plat::ByteView data) { return plat::crypto::crc32(data); }

}  // namespace jq
