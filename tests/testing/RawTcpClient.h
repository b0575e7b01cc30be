// RawTcpClient: a blocking loopback TCP client for the test server's own tests: frames with
// the client's packager, and waits for bytes with poll() and a time limit, never longer.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/Bytes.h"
#include "link/JqPackager.h"
#include "testing/server/UniqueFd.h"

namespace jqtest {

inline constexpr std::chrono::milliseconds kWait{5000};

class RawTcpClient {
 public:
  // Connected to 127.0.0.1:port; nullptr with the errno value in `error` when the connect fails.
  [[nodiscard]] static std::unique_ptr<RawTcpClient> connect(uint16_t port, int* error = nullptr);

  uint16_t localPort() const;
  // The packet in its frame.
  [[nodiscard]] bool send(const plat::Bytes& packet);
  [[nodiscard]] bool sendRaw(plat::ByteView bytes);
  // The next frame's packet (empty for a damaged frame); nullopt when none came in time or
  // the connection ended.
  [[nodiscard]] std::optional<plat::Bytes> receive(std::chrono::milliseconds timeout = kWait);
  // What one read returns (the bytes also stay for receive()); nullopt as for receive().
  [[nodiscard]] std::optional<plat::Bytes> receiveRaw(std::chrono::milliseconds timeout = kWait);
  // True when the server closed the connection within the time.
  [[nodiscard]] bool waitForEnd(std::chrono::milliseconds timeout = kWait);
  // Bytes are waiting right now.
  [[nodiscard]] bool readable();

 private:
  explicit RawTcpClient(UniqueFd fd) : fd_(std::move(fd)) {}

  UniqueFd fd_;
  jq::JqPackager packager_;
};

}  // namespace jqtest
