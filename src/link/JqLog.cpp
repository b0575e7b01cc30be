/*
 * Formats printf-style calls into lines of the form "[letter][tag]text" and writes them to the
 * system log through the shared instance. The enable flag is checked before formatting and again
 * in log. The tag is read under the mutex, so another thread can change it while lines are
 * written.
 */
#include "link/JqLog.h"

#include <cstdarg>

#include "foundation/SystemLog.h"
#include "link/StringFormat.h"

namespace jq {
namespace {

void logFormatted(char level, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));

void logFormatted(char level, const char* format, va_list arguments) {
  JqLog& shared = JqLog::sharedInstance();
  // Formatting is skipped while disabled: the call engine logs on hot paths.
  if (!shared.isEnable()) return;
  shared.log(stringWithFormatV(format, arguments), level);
}

}  // namespace

JqLog::JqLog() = default;

JqLog& JqLog::sharedInstance() {
  // A function-local static, built on first use and shared by every thread.
  static JqLog shared;
  return shared;
}

std::string JqLog::logtag() const {
  std::lock_guard lock(mutex_);
  return logtag_;
}

void JqLog::setLogtag(std::string tag) {
  std::lock_guard lock(mutex_);
  logtag_ = std::move(tag);
}

void JqLog::log(std::string_view text, char level) const {
  if (!isEnable()) return;
  // Level 'w', tag "jqsdk" and text "x" give "[w][jqsdk]x", with no space after the tag.
  std::string line = "[";
  line += level;
  line += "][";
  line += logtag();
  line += "]";
  line += text;
  plat::systemLog(line);
}

void JqLog::i(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logFormatted('i', format, arguments);
  va_end(arguments);
}

void JqLog::d(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logFormatted('d', format, arguments);
  va_end(arguments);
}

void JqLog::w(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logFormatted('w', format, arguments);
  va_end(arguments);
}

void JqLog::e(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  logFormatted('e', format, arguments);
  va_end(arguments);
}

}  // namespace jq
