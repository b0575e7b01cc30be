/*
 * A bare TCP client for tests that talks to a loopback port. Outgoing packets are framed by
 * packager_ before sending. Incoming bytes are fed into the same packager_, and receive hands back
 * whole packets it can unpack, reading more from the socket only when no packet is buffered.
 */
#include "RawTcpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

#include "testing/server/Loopback.h"

namespace jqtest {
namespace {

bool waitReadable(int fd, std::chrono::milliseconds timeout) {
  pollfd entry{fd, POLLIN, 0};
  // True when poll reports the socket ready within the timeout, which includes a closed or failed
  // connection; false on timeout or poll error.
  return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
}

}  // namespace

std::unique_ptr<RawTcpClient> RawTcpClient::connect(uint16_t port, int* error) {
  UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (!fd.valid() || ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // When given, error gets errno from the socket or connect call; either failure returns
    // nullptr.
    if (error) *error = errno;
    return nullptr;
  }
  return std::unique_ptr<RawTcpClient>(new RawTcpClient(std::move(fd)));
}

uint16_t RawTcpClient::localPort() const { return loopback::localPort(fd_.get()); }

bool RawTcpClient::send(const plat::Bytes& packet) { return sendRaw(packager_.pack(packet)); }

bool RawTcpClient::sendRaw(plat::ByteView bytes) {
  // True only when one send call takes the whole buffer; MSG_NOSIGNAL turns a write to a closed
  // peer into a failure instead of SIGPIPE.
  return ::send(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::optional<plat::Bytes> RawTcpClient::receive(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // A packet already buffered is returned without touching the socket, so several packets from
    // one read come out one per call.
    if (auto packet = packager_.unpack(true)) return packet;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Each read waits only for the time left until the single deadline; a closed socket or a read
    // error ends the wait at once with nullopt.
    if (left.count() < 0 || !receiveRaw(left)) return std::nullopt;
  }
}

std::optional<plat::Bytes> RawTcpClient::receiveRaw(std::chrono::milliseconds timeout) {
  if (!waitReadable(fd_.get(), timeout)) return std::nullopt;
  // At most 64 KiB are read at a time; the bytes go to packager_ and are also returned.
  std::array<uint8_t, 64 * 1024> buffer;
  const ssize_t n = ::recv(fd_.get(), buffer.data(), buffer.size(), 0);
  if (n <= 0) return std::nullopt;
  plat::Bytes bytes(buffer.begin(), buffer.begin() + n);
  packager_.appendData(bytes);
  return bytes;
}

bool RawTcpClient::waitForEnd(std::chrono::milliseconds timeout) {
  if (!waitReadable(fd_.get(), timeout)) return false;
  uint8_t byte = 0;
  const ssize_t n = ::recv(fd_.get(), &byte, 1, 0);
  // True when the peer closed (recv returns 0) or reset the connection; a timeout gives false, and
  // so does a byte of data, which is consumed.
  return n == 0 || (n < 0 && errno == ECONNRESET);
}

// Zero timeout: reports at once whether a read would not block.
bool RawTcpClient::readable() { return waitReadable(fd_.get(), std::chrono::milliseconds(0)); }

}  // namespace jqtest
