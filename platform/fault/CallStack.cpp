/*
 * Reads the calling thread's frames with glibc backtrace and drops the first one, which belongs to
 * these functions, so the texts start at the caller.
 */
#include "fault/CallStack.h"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace plat::fault {
namespace {

struct FreeDeleter {
  void operator()(char** symbols) const noexcept { std::free(symbols); }
};

}  // namespace

std::vector<std::string> callStackSymbols(int max) {
  // A max above the limit is clamped (500 becomes 128); zero or negative gives an empty result.
  max = std::min(max, kMaxCallStackFrames);
  if (max <= 0) return {};
  // One frame more: the first is this function.
  std::array<void*, kMaxCallStackFrames + 1> frames;
  const int count = ::backtrace(frames.data(), max + 1);
  if (count <= 1) return {};
  // backtrace_symbols returns one malloc'd block holding all texts, released with std::free.
  const std::unique_ptr<char*, FreeDeleter> symbols(::backtrace_symbols(frames.data(), count));
  if (!symbols) return {};
  return {symbols.get() + 1, symbols.get() + count};
}

void writeCallStack(int fd) noexcept {
  std::array<void*, kMaxCallStackFrames + 1> frames;
  // backtrace_symbols_fd writes straight to the descriptor without the heap.
  const int count = ::backtrace(frames.data(), static_cast<int>(frames.size()));
  if (count > 1) ::backtrace_symbols_fd(frames.data() + 1, count - 1, fd);
}

}  // namespace plat::fault
