// Roster: who the test server knows, readable from any thread without waiting on the server:
// the JQ numbers logged in on an open TCP connection, and the UDP address of each JQ number's
// heartbeats. The server thread keeps it current; tests may wait for a change, within a limit.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "net/NetAddress.h"

namespace jqtest {

class Roster {
 public:
  void setLoggedIn(int32_t jqid, bool loggedIn);
  void setUdpPeer(int32_t jqid, const plat::net::SockAddrV4& peer);

  bool isLoggedIn(int32_t jqid) const;
  std::optional<plat::net::SockAddrV4> udpPeer(int32_t jqid) const;
  // True once isLoggedIn(jqid) equals `loggedIn`, false when `timeout` passed first.
  [[nodiscard]] bool waitForLogin(int32_t jqid, bool loggedIn, std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::set<int32_t> loggedIn_;
  std::map<int32_t, plat::net::SockAddrV4> udpPeers_;
};

}  // namespace jqtest
