// JqPackager: wraps each encrypted packet in its frame (02, version, length, payload, CRC-32,
// 03) and takes whole frames back out of received bytes, finding the next frame after damage.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "foundation/Bytes.h"
#include "link/byteStream.h"

namespace jq {

class JqPackager {
 public:
  // The 16-bit length counts payload, checksum and end byte; the payload is whole cipher
  // blocks, PKCS#7 adding 1 to 16 bytes: 65,520 bytes from a packet of at most 65,519.
  static constexpr size_t kMaxPayload = 0xFFFF - 5;
  static constexpr size_t kMaxPacket = kMaxPayload / 16 * 16 - 1;

  JqPackager();

  // The packet's frame; empty when the packet cannot be framed (too large, cipher failure).
  [[nodiscard]] plat::Bytes pack(plat::ByteView data) const;
  // Appends received bytes to the reassembly buffer; returns 0.
  int appendData(plat::ByteView data);
  // nullopt: no whole frame is waiting. Empty: a damaged frame was dropped (callers skip it
  // and call again). Otherwise the first frame's packet. With `remove` the delivered frame
  // leaves the buffer with everything before it, as every link wants.
  [[nodiscard]] std::optional<plat::Bytes> unpack(bool remove);
  void clearCache();
  static uint32_t getChecksum(plat::ByteView data);

 private:
  std::mutex mutex_;
  byteStream bs;
};

}  // namespace jq
