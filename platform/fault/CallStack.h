// CallStack: the symbol texts of the calling thread's stack (glibc backtrace), newest frame
// first, starting at the caller. One text per frame: module, function and address.
#pragma once

#include <string>
#include <vector>

namespace plat::fault {

inline constexpr int kMaxCallStackFrames = 128;

// At most `max` frames (and never more than kMaxCallStackFrames); empty when none can be read.
[[nodiscard]] std::vector<std::string> callStackSymbols(int max = kMaxCallStackFrames);

// The same texts written to `fd`, one a line, without allocating: usable in a signal handler
// once setSignalHandler has run.
void writeCallStack(int fd) noexcept;

}  // namespace plat::fault
