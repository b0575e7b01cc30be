/*
 * Applies the armed faults to each outgoing frame in a fixed order: checksum flip, garbage prefix,
 * joining, and then either padding for UDP or splitting into writes for TCP. Each flag is cleared
 * by std::exchange as it is read, so it acts on one frame only. The waiting frame of a link is the
 * only state that carries a frame from one call to the next.
 */
#include "testing/server/FaultPlan.h"

#include <algorithm>
#include <utility>

namespace jqtest {
namespace {

// Checksum and end byte close every frame.
constexpr size_t kChecksumFromEnd = 5;

plat::Bytes joined(plat::Bytes first, const plat::Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

bool FaultPlan::takeDrop() {
  // A negative count behaves like zero.
  if (drops_ <= 0) return false;
  --drops_;
  return true;
}

std::vector<plat::Bytes> FaultPlan::shape(const Destination& to, plat::Bytes frame) {
  LinkFaults& link = faults(to.link);
  // The checksum byte is flipped before any garbage is put in front, so the offset from the end
  // still lands on it. A frame shorter than five bytes is left as it is, but the flag is spent all
  // the same.
  if (std::exchange(link.badChecksum, false) && frame.size() >= kChecksumFromEnd) {
    frame[frame.size() - kChecksumFromEnd] ^= 0xFF;
  }
  if (std::exchange(link.garbage, false)) frame.insert(frame.begin(), kGarbage.begin(), kGarbage.end());

  plat::Bytes write;
  // A waiting frame joins only the next frame to the same destination. A frame to another
  // destination goes out through the other branches, and the waiting frame keeps waiting.
  if (link.waiting && link.waiting->first == to) {
    write = joined(std::move(link.waiting->second), frame);
    link.waiting.reset();
  } else if (std::exchange(link.join, false)) {
    link.waiting.emplace(to, std::move(frame));
    return {};
  } else {
    write = std::move(frame);
  }

  if (to.link == Link::Udp) {
    // A write that is already at least kOversizeDatagram bytes, such as a joined pair, keeps its
    // size, but the flag is still spent.
    if (std::exchange(oversize_, false) && write.size() < kOversizeDatagram) {
      write.resize(kOversizeDatagram, 0);
    }
    return {std::move(write)};
  }
  return split(std::move(write));
}

std::vector<plat::Bytes> FaultPlan::split(plat::Bytes write) {
  // The cuts are taken once, by the next TCP write. After sorting, cuts at zero, at or past the
  // end, or equal to an earlier cut are skipped. For example, cuts {4, 2, 4, 99} on a 10-byte
  // write give pieces of 2, 2 and 6 bytes.
  std::vector<size_t> cuts = std::exchange(cutsAt_, {});
  std::vector<plat::Bytes> pieces;
  size_t from = 0;
  std::sort(cuts.begin(), cuts.end());
  for (size_t cut : cuts) {
    if (cut <= from || cut >= write.size()) continue;
    pieces.emplace_back(write.begin() + static_cast<std::ptrdiff_t>(from),
                        write.begin() + static_cast<std::ptrdiff_t>(cut));
    from = cut;
  }
  pieces.emplace_back(write.begin() + static_cast<std::ptrdiff_t>(from), write.end());
  return pieces;
}

}  // namespace jqtest
