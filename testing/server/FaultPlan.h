// FaultPlan: the faults a test arms on the test server, and how they change what goes out:
// garbage before a frame, a bad checksum, a frame split over several writes, two frames in one
// write or datagram, an oversized datagram, dropped answers, connections closed at once.
// Frame faults act once, on the next frame of their link. Used on the server's thread only.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "foundation/Bytes.h"
#include "testing/server/Destination.h"

namespace jqtest {

class FaultPlan {
 public:
  // Holds no start byte (0x02), so a reader skips all of it.
  static constexpr std::array<uint8_t, 3> kGarbage = {0x55, 0xAA, 0x17};
  // One byte more than the client takes in a datagram.
  static constexpr size_t kOversizeDatagram = 401;

  void garbageBeforeNextFrame(Link link) { faults(link).garbage = true; }
  void badChecksumOnNextFrame(Link link) { faults(link).badChecksum = true; }
  // The next TCP frame goes out in separate writes ending at these offsets and at its end.
  void splitNextFrame(std::vector<size_t> cutsAt) { cutsAt_ = std::move(cutsAt); }
  // The next frame of the link waits for the following frame to the same destination; both
  // then go out in one write (TCP) or one datagram (UDP).
  void joinNextTwoFrames(Link link) { faults(link).join = true; }
  // The next datagram is padded with zero bytes after its frame to kOversizeDatagram bytes.
  void oversizeNextDatagram() { oversize_ = true; }
  void dropAnswers(int count) { drops_ = count; }
  void acceptThenClose(Listener listener, bool on) { acceptThenClose_[index(listener)] = on; }
  bool acceptsThenCloses(Listener listener) const { return acceptThenClose_[index(listener)]; }

  // True when this answer is to go unsent (and counts it).
  [[nodiscard]] bool takeDrop();
  // The writes that carry `frame` to `to`, in order; none while it waits for a frame to join.
  [[nodiscard]] std::vector<plat::Bytes> shape(const Destination& to, plat::Bytes frame);
  // Disarms everything; a frame waiting to be joined is dropped.
  void clear() { *this = FaultPlan(); }

 private:
  struct LinkFaults {
    bool garbage = false;
    bool badChecksum = false;
    bool join = false;
    std::optional<std::pair<Destination, plat::Bytes>> waiting;
  };

  LinkFaults& faults(Link link) { return link == Link::Tcp ? tcp_ : udp_; }
  static size_t index(Listener listener) { return listener == Listener::Lookup ? 0 : 1; }
  std::vector<plat::Bytes> split(plat::Bytes write);

  LinkFaults tcp_;
  LinkFaults udp_;
  std::vector<size_t> cutsAt_;
  bool oversize_ = false;
  int drops_ = 0;
  std::array<bool, 2> acceptThenClose_{};
};

}  // namespace jqtest
