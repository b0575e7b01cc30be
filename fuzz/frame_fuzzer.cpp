// Feeds arbitrary bytes, cut at arbitrary points, to a packager and reads every packet that
// comes out (and the input itself) with every kind of stream read and write.
//
// Input: one control byte (bits 0-2: number of cuts, bit 3: peek before draining), then a
// little-endian 16-bit length per cut, then the bytes to feed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "link/JqPackager.h"
#include "link/byteStream.h"

namespace {

// Every read kind, driven by the stream's own bytes: an operation byte, then its operands.
void exercise(jq::byteStream& s) {
  uint8_t buffer[256];
  // setCur can move backwards, so the number of steps is bounded rather than the bytes.
  const int32_t steps = 4 * s.length() + 16;
  for (int32_t step = 0; step < steps && s.rest() > 0; ++step) {
    switch (s.readUInt8() % 24) {
      case 0: (void)s.readInt8(); break;
      case 1: (void)s.readInt16(); break;
      case 2: (void)s.readInt32(); break;
      case 3: (void)s.readInt64(); break;
      case 4: (void)s.readDouble(); break;
      case 5: (void)s.readUInt16(); break;
      case 6: (void)s.readUInt32(); break;
      case 7: (void)s.readString(s.readInt16()); break;
      case 8: (void)s.readData(s.readInt32()); break;
      case 9: (void)s.readData(buffer, s.readUInt8()); break;
      case 10: (void)s.readInt8LengthString(); break;
      case 11: (void)s.readInt16LengthString(); break;
      case 12: (void)s.readInt32LengthString(); break;
      case 13:
        (void)s.getInt8();
        (void)s.getInt16();
        (void)s.getInt32();
        (void)s.getInt64();
        (void)s.getDouble();
        break;
      case 14: (void)s.getData(buffer, s.readUInt8()); break;
      case 15: (void)s.getString(s.readInt8()); break;
      case 16: s.removeFirst(s.readInt16()); break;
      case 17: s.setCur(s.cur() + s.readInt8()); break;
      case 18: s.setCur(s.length() + s.readUInt8()); s.writeInt32(s.rest()); break;
      case 19: s.writeInt8(s.readInt8()); break;
      case 20: s.setInt16(s.readInt16()); break;
      case 21: s.writeInt64(s.getInt64()); break;
      case 22: s.writeDouble(s.getDouble()); break;
      default: (void)s.writeString("\xe4\xb8\xad"); break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  jq::byteStream input(data, static_cast<int32_t>(size));
  const uint8_t control = input.readUInt8();
  uint16_t cuts[7];
  const int count = control & 7;
  for (int i = 0; i < count; ++i) cuts[i] = input.readUInt16();
  const bool peek = (control & 8) != 0;

  jq::JqPackager packager;
  size_t offset = std::min(static_cast<size_t>(input.cur()), size);
  for (int i = 0; i <= count; ++i) {
    const size_t chunk = i < count ? std::min<size_t>(cuts[i], size - offset) : size - offset;
    packager.appendData({data + offset, chunk});
    offset += chunk;
    if (peek) (void)packager.unpack(false);
    // Every answer but nullopt consumes at least one byte, so draining must end.
    size_t answers = 0;
    while (auto packet = packager.unpack(true)) {
      if (++answers > size + 1) std::abort();
      jq::byteStream stream(*packet);
      exercise(stream);
    }
  }

  exercise(input);
  return 0;
}
