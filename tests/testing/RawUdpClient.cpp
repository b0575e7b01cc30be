#include "RawUdpClient.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <vector>

#include "testing/server/Loopback.h"

namespace jqtest {

std::unique_ptr<RawUdpClient> RawUdpClient::open() {
  // Port 0 lets the system choose the local port; localPort() reports the one it chose.
  UniqueFd fd = loopback::bindUdp(0);
  if (!fd.valid()) return nullptr;
  return std::unique_ptr<RawUdpClient>(new RawUdpClient(std::move(fd)));
}

uint16_t RawUdpClient::localPort() const { return loopback::localPort(fd_.get()); }

bool RawUdpClient::send(uint16_t port, const plat::Bytes& packet) {
  const plat::Bytes frame = packager_.pack(packet);
  const sockaddr_in to = loopback::toSockaddr(*plat::net::SockAddrV4::fromDotted("127.0.0.1", port));
  // True only when the whole frame went out in one datagram.
  return ::sendto(fd_.get(), frame.data(), frame.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                  sizeof to) == static_cast<ssize_t>(frame.size());
}

std::optional<plat::Bytes> RawUdpClient::receiveDatagram(std::chrono::milliseconds timeout) {
  pollfd entry{fd_.get(), POLLIN, 0};
  // A result of 0 means the time ran out and -1 means poll() failed; both give nullopt.
  if (::poll(&entry, 1, static_cast<int>(timeout.count())) <= 0) return std::nullopt;
  // 64 KiB holds any IPv4 UDP datagram, so recv() does not cut one short.
  std::vector<uint8_t> buffer(64 * 1024);
  const ssize_t n = ::recv(fd_.get(), buffer.data(), buffer.size(), 0);
  if (n < 0) return std::nullopt;
  buffer.resize(static_cast<size_t>(n));
  return buffer;
}

std::optional<plat::Bytes> RawUdpClient::receive(std::chrono::milliseconds timeout) {
  const auto datagram = receiveDatagram(timeout);
  if (!datagram) return std::nullopt;
  // Clearing first keeps bytes left from an earlier datagram out of this datagram's frame.
  packager_.clearCache();
  packager_.appendData(*datagram);
  return packager_.unpack(true);
}

bool RawUdpClient::readable() {
  pollfd entry{fd_.get(), POLLIN, 0};
  // A zero timeout makes poll() return at once, so this only reports bytes already waiting.
  return ::poll(&entry, 1, 0) > 0;
}

}  // namespace jqtest
