/*
 * Writes each log text to standard error after a local time stamp and the process id, first
 * handing the bare text to every live capture. Captures add themselves to a process-wide list when
 * built and leave it when destroyed, under the same mutex systemLog holds while delivering, so a
 * capture is never destroyed halfway through a delivery.
 */
#include "foundation/SystemLog.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace plat {
namespace {

std::mutex& captureMutex() {
  static std::mutex m;
  return m;
}

std::vector<SystemLogCapture*>& captures() {
  static std::vector<SystemLogCapture*> list;
  return list;
}

std::string timeStamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Milliseconds within the second: 1234.567 s since the epoch gives 567, printed as .567.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[48];
  // strftime returns the length it wrote, so the suffix goes right after it; the 19-character
  // stamp plus 4 suffix characters fit in 48 bytes.
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + n, sizeof text - n, ".%03lld", static_cast<long long>(millis));
  return text;
}

}  // namespace

void systemLog(std::string_view text) {
  {
    std::lock_guard lock(captureMutex());
    for (SystemLogCapture* capture : captures()) capture->add(text);
  }
  // One write per line so lines of several threads do not interleave.
  std::string line = timeStamp() + " jqclient[" + std::to_string(getpid()) + "] ";
  line.append(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

SystemLogCapture::SystemLogCapture() {
  std::lock_guard lock(captureMutex());
  captures().push_back(this);
}

SystemLogCapture::~SystemLogCapture() {
  std::lock_guard lock(captureMutex());
  std::erase(captures(), this);
}

std::vector<std::string> SystemLogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool SystemLogCapture::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void SystemLogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void SystemLogCapture::add(std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(text);
}

}  // namespace plat
