/*
 * Keeps the logged-in set and the UDP peers under one mutex. setLoggedIn wakes waiters after
 * releasing it, while setUdpPeer wakes no one.
 */
#include "testing/server/Roster.h"

namespace jqtest {

void Roster::setLoggedIn(int32_t jqid, bool loggedIn) {
  {
    std::lock_guard lock(mutex_);
    if (loggedIn) {
      loggedIn_.insert(jqid);
    } else {
      loggedIn_.erase(jqid);
    }
  }
  changed_.notify_all();
}

void Roster::setUdpPeer(int32_t jqid, const plat::net::SockAddrV4& peer) {
  std::lock_guard lock(mutex_);
  // A later heartbeat from a new address replaces the old one.
  udpPeers_[jqid] = peer;
}

bool Roster::isLoggedIn(int32_t jqid) const {
  std::lock_guard lock(mutex_);
  return loggedIn_.contains(jqid);
}

std::optional<plat::net::SockAddrV4> Roster::udpPeer(int32_t jqid) const {
  std::lock_guard lock(mutex_);
  const auto found = udpPeers_.find(jqid);
  if (found == udpPeers_.end()) return std::nullopt;
  return found->second;
}

bool Roster::waitForLogin(int32_t jqid, bool loggedIn, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Returns true at once when the state already matches.
  return changed_.wait_for(lock, timeout, [&] { return loggedIn_.contains(jqid) == loggedIn; });
}

}  // namespace jqtest
