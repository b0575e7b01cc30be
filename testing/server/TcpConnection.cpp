#include "testing/server/TcpConnection.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>

namespace jqtest {
namespace {

constexpr size_t kReadChunk = 64 * 1024;
// Enough for any burst a test sends; the rest waits for the next poll round.
constexpr int kReadsPerRound = 16;

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

TcpConnection::TcpConnection(uint64_t id, UniqueFd fd, Listener listener, const plat::net::SockAddrV4& peer)
    : id_(id), fd_(std::move(fd)), listener_(listener), peer_(peer) {
  // Small frames leave at once, and the pieces of a split frame as separate segments.
  const int on = 1;
  ::setsockopt(fd_.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

bool TcpConnection::receive() {
  std::array<uint8_t, kReadChunk> buffer;
  for (int round = 0; round < kReadsPerRound; ++round) {
    const ssize_t n = ::recv(fd_.get(), buffer.data(), buffer.size(), 0);
    if (n > 0) {
      packager_.appendData(plat::ByteView(buffer.data(), static_cast<size_t>(n)));
      continue;
    }
    return n < 0 && wouldBlock(errno);
  }
  return true;
}

std::optional<plat::Bytes> TcpConnection::nextPacket() {
  while (auto packet = packager_.unpack(true)) {
    if (!packet->empty()) return packet;
  }
  return std::nullopt;
}

bool TcpConnection::flush() {
  while (!writes_.empty()) {
    plat::Bytes& write = writes_.front();
    const ssize_t n = ::send(fd_.get(), write.data(), write.size(), MSG_NOSIGNAL);
    if (n < 0) return wouldBlock(errno);
    if (static_cast<size_t>(n) < write.size()) {
      write.erase(write.begin(), write.begin() + n);
      return true;
    }
    writes_.pop_front();
  }
  return true;
}

}  // namespace jqtest
