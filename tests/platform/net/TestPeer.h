// TestPeer: the far end of a test's stream connection, a blocking descriptor owned for the
// test's length. Reads block until their bytes arrive; failures abort the test program.
#pragma once

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace jqtest {

class TestPeer {
 public:
  explicit TestPeer(int fd) : fd_(fd) {}
  ~TestPeer() { close(); }
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  int native() const { return fd_; }

  void write(std::string_view bytes) const {
    if (::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(bytes.size()))
      std::abort();
  }
  // Exactly `count` bytes, taken `chunk` bytes at a time at most.
  std::string read(size_t count, size_t chunk = 64 * 1024) const {
    std::string bytes;
    std::string buffer(chunk, '\0');
    while (bytes.size() < count) {
      const ssize_t n = ::recv(fd_, buffer.data(), std::min(chunk, count - bytes.size()), 0);
      if (n <= 0) std::abort();
      bytes.append(buffer.data(), static_cast<size_t>(n));
    }
    return bytes;
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

}  // namespace jqtest
