// TestPipe: a non-blocking pipe owned for the length of a test, to drive descriptor sources.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace jqtest {

class TestPipe {
 public:
  TestPipe() {
    if (::pipe2(fds_, O_NONBLOCK | O_CLOEXEC) != 0) std::abort();
  }
  ~TestPipe() {
    closeReader();
    closeWriter();
  }
  TestPipe(const TestPipe&) = delete;
  TestPipe& operator=(const TestPipe&) = delete;

  int reader() const { return fds_[0]; }
  int writer() const { return fds_[1]; }

  void write(char byte = 'x') const {
    if (::write(fds_[1], &byte, 1) != 1) std::abort();
  }
  // Reads everything waiting; returns how many bytes that was.
  int drain() const {
    char buffer[64];
    int total = 0;
    for (ssize_t n; (n = ::read(fds_[0], buffer, sizeof buffer)) > 0;) total += static_cast<int>(n);
    return total;
  }
  void closeReader() { closeOne(fds_[0]); }
  void closeWriter() { closeOne(fds_[1]); }

 private:
  static void closeOne(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fds_[2] = {-1, -1};
};

}  // namespace jqtest
