/*
 * Wraps a non-blocking IPv4 UDP descriptor whose readability a run-loop source watches. create
 * opens the descriptor and registers the source, and the destructor removes the source before
 * closing the descriptor. receive and sendTo retry on EINTR and turn failures into the phone's
 * error numbers through toPlatformErrno. A single 64 KB buffer, allocated with the socket, serves
 * every receive, so each call copies out only the bytes that arrived.
 */
#include "net/DatagramSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace plat::net {
namespace {

// Larger than any IPv4 UDP payload (65,507 bytes), so recvfrom never cuts a datagram short.
constexpr size_t kMaxDatagram = 64 * 1024;

sockaddr_in toSockaddr(const SockAddrV4& address) {
  sockaddr_in in{};
  in.sin_family = AF_INET;
  in.sin_port = htons(address.port);
  in.sin_addr.s_addr = address.addrNetOrder;
  return in;
}

}  // namespace

std::unique_ptr<DatagramSocket> DatagramSocket::create(std::function<void()> readable, RunLoop& loop,
                                                       RunLoop::Mode mode, int* platformError) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (platformError != nullptr) *platformError = fd < 0 ? toPlatformErrno(errno) : 0;
  if (fd < 0) return nullptr;
  // Plain new rather than make_unique, because the constructor is private.
  std::unique_ptr<DatagramSocket> socket(new DatagramSocket(fd, loop));
  socket->source_ = loop.addFdSource(
      fd, RunLoop::Read, [readable = std::move(readable)](int, unsigned) { readable(); }, mode);
  return socket;
}

DatagramSocket::DatagramSocket(int fd, RunLoop& loop) : fd_(fd), loop_(loop), receiveBuffer_(kMaxDatagram) {}

DatagramSocket::~DatagramSocket() {
  loop_.removeSource(source_);
  ::close(fd_);
}

int DatagramSocket::bind(const SockAddrV4& local) {
  const sockaddr_in in = toSockaddr(local);
  return ::bind(fd_, reinterpret_cast<const sockaddr*>(&in), sizeof in) == 0 ? 0 : toPlatformErrno(errno);
}

DatagramSocket::Received DatagramSocket::receive() {
  Received received;
  sockaddr_in in{};
  socklen_t length;
  ssize_t n;
  do {
    // The length is in-out, so it is reset before each try; an interrupted call must not leave a
    // shorter size for the retry.
    length = sizeof in;
    n = ::recvfrom(fd_, receiveBuffer_.data(), receiveBuffer_.size(), 0, reinterpret_cast<sockaddr*>(&in),
                   &length);
  } while (n < 0 && errno == EINTR);
  // When nothing is waiting, this returns 35 in platformError, with empty data and a zero sender.
  if (n < 0) {
    received.platformError = toPlatformErrno(errno);
    return received;
  }
  received.data.assign(receiveBuffer_.begin(), receiveBuffer_.begin() + n);
  received.from = SockAddrV4{in.sin_addr.s_addr, ntohs(in.sin_port)};
  return received;
}

long DatagramSocket::sendTo(ByteView bytes, const SockAddrV4& to, int* platformError) {
  const sockaddr_in in = toSockaddr(to);
  ssize_t n;
  do {
    n = ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&in),
                 sizeof in);
  } while (n < 0 && errno == EINTR);
  if (platformError != nullptr) *platformError = n < 0 ? toPlatformErrno(errno) : 0;
  return static_cast<long>(n);
}

std::optional<SockAddrV4> DatagramSocket::localAddress() const {
  sockaddr_in in{};
  socklen_t length = sizeof in;
  if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&in), &length) != 0) return std::nullopt;
  return SockAddrV4{in.sin_addr.s_addr, ntohs(in.sin_port)};
}

}  // namespace plat::net
