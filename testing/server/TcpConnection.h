// TcpConnection: one connection accepted by the test server: its own frame reassembly, the
// JQ number it logged in as, and the writes waiting for room in the socket. Each queued write
// goes out in its own send(), so a frame split over writes leaves in pieces.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "foundation/Bytes.h"
#include "link/JqPackager.h"
#include "net/NetAddress.h"
#include "testing/server/ReceivedPacket.h"
#include "testing/server/UniqueFd.h"

namespace jqtest {

class TcpConnection {
 public:
  TcpConnection(uint64_t id, UniqueFd fd, Listener listener, const plat::net::SockAddrV4& peer);

  uint64_t id() const noexcept { return id_; }
  int fd() const noexcept { return fd_.get(); }
  Listener listener() const noexcept { return listener_; }
  const plat::net::SockAddrV4& peer() const noexcept { return peer_; }
  std::optional<int32_t> jqid() const noexcept { return jqid_; }
  void bind(int32_t jqid) noexcept { jqid_ = jqid; }

  // Takes in what has arrived. False once the peer closed the connection or it failed; the
  // packets that arrived before stay readable.
  [[nodiscard]] bool receive();
  // The next whole packet received; damaged frames are skipped.
  [[nodiscard]] std::optional<plat::Bytes> nextPacket();

  void queue(plat::Bytes write) { writes_.push_back(std::move(write)); }
  bool wantsWrite() const noexcept { return !writes_.empty(); }
  // Sends what the socket takes without blocking; false when the connection failed.
  [[nodiscard]] bool flush();

 private:
  uint64_t id_;
  UniqueFd fd_;
  Listener listener_;
  plat::net::SockAddrV4 peer_;
  std::optional<int32_t> jqid_;
  jq::JqPackager packager_;
  std::deque<plat::Bytes> writes_;
};

}  // namespace jqtest
