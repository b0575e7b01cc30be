/*
 * Reads and writes whole files through raw POSIX descriptors, each owned by a FileDescriptor so
 * that every return path closes it. readFile accepts only regular files and gathers them in 64 KiB
 * reads. writeFileAtomically writes a hidden temporary file beside the target, syncs and closes
 * it, then renames it over the target; it unlinks the temporary file if any step fails.
 */
#include "foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace plat {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const noexcept { return fd_; }
  // Clears fd_ before closing, so the destructor does not close the same number a second time; the
  // result reports whether ::close succeeded.
  [[nodiscard]] bool close() noexcept {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, ByteView bytes) {
  size_t done = 0;
  // A write may take fewer bytes than asked, so each call resumes where the last one stopped;
  // EINTR retries the call, and any other error ends with false.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<Bytes> readFile(const std::filesystem::path& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status {};
  if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  Bytes bytes;
  uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n == 0) return bytes;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
}

bool writeFileAtomically(const std::filesystem::path& path, ByteView bytes) {
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  FileDescriptor fd(::mkstemp(temp.data()));
  if (fd.get() < 0) return false;
  const bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.close() &&
                       ::rename(temp.c_str(), path.c_str()) == 0;
  if (!written) ::unlink(temp.c_str());
  return written;
}

}  // namespace plat
