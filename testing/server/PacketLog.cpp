/*
 * Keeps received packets in one vector guarded by one mutex. add appends and wakes every waiter,
 * and the queries copy or count the matching packets under the lock.
 */
#include "testing/server/PacketLog.h"

#include <algorithm>
#include <utility>

namespace jqtest {

void PacketLog::add(ReceivedPacket packet) {
  {
    std::lock_guard lock(mutex_);
    packets_.push_back(std::move(packet));
  }
  // Notified after the lock is released, so a woken waiter can take the mutex at once.
  added_.notify_all();
}

std::vector<ReceivedPacket> PacketLog::packets(const PacketMatch& match) const {
  std::lock_guard lock(mutex_);
  std::vector<ReceivedPacket> found;
  std::copy_if(packets_.begin(), packets_.end(), std::back_inserter(found),
               [&](const ReceivedPacket& packet) { return match.matches(packet); });
  return found;
}

size_t PacketLog::count(const PacketMatch& match) const {
  std::lock_guard lock(mutex_);
  return countLocked(match);
}

bool PacketLog::waitFor(const PacketMatch& match, size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate is checked before any waiting, so packets already logged count and an n of 0
  // returns true at once; clear wakes no one.
  return added_.wait_for(lock, timeout, [&] { return countLocked(match) >= n; });
}

void PacketLog::clear() {
  std::lock_guard lock(mutex_);
  packets_.clear();
}

size_t PacketLog::countLocked(const PacketMatch& match) const {
  return static_cast<size_t>(std::count_if(
      packets_.begin(), packets_.end(), [&](const ReceivedPacket& packet) { return match.matches(packet); }));
}

}  // namespace jqtest
