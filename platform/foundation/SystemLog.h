// SystemLog: the system log of the phone (NSLog): one line per call, with a time stamp, on
// standard error. Tests read what was logged through a SystemLogCapture.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

void systemLog(std::string_view text);

// While one lives, every logged text is also kept here, in order (thread-safe).
class SystemLogCapture {
 public:
  SystemLogCapture();
  ~SystemLogCapture();
  SystemLogCapture(const SystemLogCapture&) = delete;
  SystemLogCapture& operator=(const SystemLogCapture&) = delete;

  std::vector<std::string> lines() const;
  [[nodiscard]] bool contains(std::string_view text) const;
  void clear();

 private:
  friend void systemLog(std::string_view text);
  void add(std::string_view text);

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

}  // namespace plat
