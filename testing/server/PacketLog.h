// PacketLog: every packet the test server received, in arrival order. Written by the server's
// thread, read by tests from any thread: queries copy under a short lock and never block;
// waitFor blocks for at most the time it is given.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "testing/server/PacketMatch.h"
#include "testing/server/ReceivedPacket.h"

namespace jqtest {

class PacketLog {
 public:
  void add(ReceivedPacket packet);
  std::vector<ReceivedPacket> packets(const PacketMatch& match = {}) const;
  size_t count(const PacketMatch& match = {}) const;
  // True once at least `n` recorded packets match, false when `timeout` passed first.
  [[nodiscard]] bool waitFor(const PacketMatch& match, size_t n, std::chrono::milliseconds timeout) const;
  void clear();

 private:
  size_t countLocked(const PacketMatch& match) const;

  mutable std::mutex mutex_;
  mutable std::condition_variable added_;
  std::vector<ReceivedPacket> packets_;
};

}  // namespace jqtest
