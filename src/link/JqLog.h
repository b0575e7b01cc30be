// JqLog: the tagged console log of the frame layer and the call engine; keeps nothing.
// Lines go to the system log as "[letter][tag]text" while the shared instance is enabled.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

namespace jq {

class JqLog {
 public:
  JqLog();

  static JqLog& sharedInstance();

  bool isEnable() const noexcept { return isEnable_.load(); }
  void setIsEnable(bool enable) noexcept { isEnable_.store(enable); }
  std::string logtag() const;
  void setLogtag(std::string tag);

  void log(std::string_view text, char level) const;

  // printf-style; a preformatted text goes as ("%s", text.c_str()).
  static void i(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void d(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void w(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static void e(const char* format, ...) __attribute__((format(printf, 1, 2)));

 private:
  mutable std::mutex mutex_;
  std::atomic<bool> isEnable_{true};
  std::string logtag_ = "jqsdk";
};

}  // namespace jq
