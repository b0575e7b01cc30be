#include "net/StreamSocket.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "foundation/SystemLog.h"

namespace plat::net {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr size_t kReadSize = 64 * 1024;

// 0 once `fd` can take more bytes (or has an error the next send reports), else the phone error
// number why not.
int waitWritable(int fd, SteadyClock::time_point start, double timeoutSeconds) {
  for (;;) {
    const double left = timeoutSeconds - std::chrono::duration<double>(SteadyClock::now() - start).count();
    if (!(left > 0)) return kPlatformETIMEDOUT;
    pollfd entry{fd, POLLOUT, 0};
    // In slices of at most a second, so any timeout fits poll's milliseconds.
    const int n = ::poll(&entry, 1, static_cast<int>(std::ceil(std::min(left, 1.0) * 1000)));
    if (n > 0) return 0;
    if (n < 0 && errno != EINTR) return toPlatformErrno(errno);
  }
}

}  // namespace

std::shared_ptr<StreamSocket> StreamSocket::create(Callbacks callbacks, RunLoop& loop, RunLoop::Mode mode,
                                                   int* platformError) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (platformError != nullptr) *platformError = fd < 0 ? toPlatformErrno(errno) : 0;
  if (fd < 0) return nullptr;
  std::shared_ptr<StreamSocket> socket(new StreamSocket(fd, std::move(callbacks), loop));
  // Nothing is watched until a connect: poll reports an unconnected socket as hung up.
  socket->source_ = loop.addFdSource(
      fd, 0,
      [weak = socket->weak_from_this()](int, unsigned ready) {
        if (const std::shared_ptr<StreamSocket> self = weak.lock()) self->onReady(ready);
      },
      mode);
  return socket;
}

StreamSocket::StreamSocket(int fd, Callbacks callbacks, RunLoop& loop)
    : fd_(fd), callbacks_(std::move(callbacks)), loop_(loop), readBuffer_(kReadSize) {}

StreamSocket::~StreamSocket() { invalidate(); }

int StreamSocket::connect(const SockAddrV4& address) {
  const int fd = fd_;
  if (fd < 0) return kPlatformEBADF;
  const SockAddrV4 target = redirected(address);
  sockaddr_in in{};
  in.sin_family = AF_INET;
  in.sin_port = htons(target.port);
  in.sin_addr.s_addr = target.addrNetOrder;
  // An interrupted non-blocking connect goes on in the background, as one in progress does.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&in), sizeof in) != 0 && errno != EINPROGRESS &&
      errno != EINTR) {
    return toPlatformErrno(errno);
  }
  // Writability then tells that the connect finished, however it went.
  loop_.enableEvents(source_, RunLoop::Write);
  return 0;
}

StreamSocket::SendResult StreamSocket::send(ByteView bytes, double timeoutSeconds) {
  const SteadyClock::time_point start = SteadyClock::now();
  SendResult result;
  while (result.sent < bytes.size()) {
    const int fd = fd_;
    if (fd < 0) {
      result.platformError = kPlatformEBADF;
      break;
    }
    const ssize_t n = ::send(fd, bytes.data() + result.sent, bytes.size() - result.sent, MSG_NOSIGNAL);
    if (n > 0) {
      result.sent += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      result.platformError = toPlatformErrno(errno);
      break;
    }
    // The buffer is full: wait for the peer to take some, rather than fail with EAGAIN.
    result.platformError = waitWritable(fd, start, timeoutSeconds);
    if (result.platformError != 0) break;
  }
  return result;
}

std::optional<SockAddrV4> StreamSocket::localAddress() const {
  sockaddr_in in{};
  socklen_t length = sizeof in;
  const int fd = fd_;
  if (fd < 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&in), &length) != 0) return std::nullopt;
  return SockAddrV4{in.sin_addr.s_addr, ntohs(in.sin_port)};
}

void StreamSocket::invalidate() {
  const int fd = fd_.exchange(-1);
  if (fd < 0) return;
  loop_.removeSource(source_);
  ::close(fd);
}

void StreamSocket::onReady(unsigned ready) {
  // Write is watched only while connecting, Read only once connected.
  if (isValid() && (ready & RunLoop::Write) != 0) finishConnect();
  if (isValid() && (ready & RunLoop::Read) != 0) readOnce();
}

void StreamSocket::finishConnect() {
  loop_.disableEvents(source_, RunLoop::Write);
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error == 0) loop_.enableEvents(source_, RunLoop::Read);
  if (callbacks_.onConnect) callbacks_.onConnect(toPlatformErrno(error));
  if (error == 0 && isValid() && callbacks_.onWritable) callbacks_.onWritable();
}

void StreamSocket::readOnce() {
  ssize_t n;
  do {
    n = ::recv(fd_, readBuffer_.data(), readBuffer_.size(), 0);
  } while (n < 0 && errno == EINTR);
  if (n > 0) {
    if (callbacks_.onData) callbacks_.onData(ByteView(readBuffer_.data(), static_cast<size_t>(n)));
    return;
  }
  if (n < 0 && errno == EAGAIN) return;
  if (n < 0) {
    const int error = toPlatformErrno(errno);
    systemLog("StreamSocket: read failed, ending the stream: " + std::to_string(error) + " - " +
              platformStrerror(error));
  }
  endStream();
}

void StreamSocket::endStream() {
  // The end stays readable for ever: report it once.
  loop_.disableEvents(source_, RunLoop::Read);
  if (callbacks_.onData) callbacks_.onData(ByteView());
}

}  // namespace plat::net
