// RawUdpClient: a loopback UDP socket for the test server's own tests: sends framed packets
// to a port and waits for datagrams with poll() and a time limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "RawTcpClient.h"
#include "foundation/Bytes.h"
#include "link/JqPackager.h"
#include "testing/server/UniqueFd.h"

namespace jqtest {

class RawUdpClient {
 public:
  [[nodiscard]] static std::unique_ptr<RawUdpClient> open();

  uint16_t localPort() const;
  [[nodiscard]] bool send(uint16_t port, const plat::Bytes& packet);
  // One whole datagram; nullopt when none came in time.
  [[nodiscard]] std::optional<plat::Bytes> receiveDatagram(std::chrono::milliseconds timeout = kWait);
  // The packet of the next datagram's frame (empty for a damaged one).
  [[nodiscard]] std::optional<plat::Bytes> receive(std::chrono::milliseconds timeout = kWait);
  [[nodiscard]] bool readable();

 private:
  explicit RawUdpClient(UniqueFd fd) : fd_(std::move(fd)) {}

  UniqueFd fd_;
  jq::JqPackager packager_;
};

}  // namespace jqtest
