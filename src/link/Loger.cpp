/*
 * Keeps a log state for each client as an app-context singleton, holding a level filter, a
 * capacity and a deque of entries numbered by a running counter. Each message is filtered by
 * level, given its kind's prefix and written to the system log. When a client context exists, the
 * message is also appended and the deque trimmed to capacity. With no context, messages still
 * reach the system log and the getters return the start values.
 */
#include "link/Loger.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "foundation/AppContext.h"
#include "foundation/SystemLog.h"
#include "link/StringFormat.h"
#include "link/logNode.h"

namespace jq {
namespace {

// A message kind: the prefix stored before its text, and the highest level at which it is still
// recorded.
struct Kind {
  const char* prefix;
  int maxLevel;
};
constexpr Kind kLog{"", 1};
constexpr Kind kWarning{"**", 2};
constexpr Kind kErr{"##", 3};
constexpr Kind kNet{"$$net:", 4};

constexpr int kStartLevel = 0;
constexpr int kStartBufferSize = 500;

// One client's log; entries are added from any of its threads.
struct LogerState {
  std::mutex mutex;
  int level = kStartLevel;
  int bufferSize = kStartBufferSize;
  std::deque<logNode> entries;
  // Number the next entry will get; it starts at 1 and nothing resets it, so clearLog leaves the
  // numbering going.
  int64_t counter = 1;
};

std::shared_ptr<LogerState> currentState() {
  plat::AppContext* context = plat::AppContext::currentOrNull();
  return context != nullptr ? context->singleton<LogerState>() : nullptr;
}

void record(const Kind& kind, const std::string& text) {
  const auto state = currentState();
  if (state) {
    std::lock_guard lock(state->mutex);
    // Level 2 drops plain log messages (max 1) but keeps warnings, errors and net messages; the
    // lock ends before the system log write.
    if (state->level > kind.maxLevel) return;
  }
  std::string stored = kind.prefix + text;
  plat::systemLog(stored);
  if (!state) return;
  logNode node(std::move(stored));
  std::lock_guard lock(state->mutex);
  state->entries.push_back(std::move(node));
  ++state->counter;
  // A buffer size of 0 or below keeps nothing, because each new entry is pushed and then popped at
  // once; size 500 keeps the latest 500.
  while (!state->entries.empty() &&
         state->entries.size() > static_cast<size_t>(std::max(state->bufferSize, 0))) {
    state->entries.pop_front();
  }
}

void recordV(const Kind& kind, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));

void recordV(const Kind& kind, const char* format, va_list arguments) {
  // A null format is dropped with no output at all.
  if (format == nullptr) return;
  record(kind, stringWithFormatV(format, arguments));
}

void recordAtV(const Kind& kind, const char* head, const char* file, int line, const char* format,
               va_list arguments) __attribute__((format(printf, 5, 0)));

void recordAtV(const Kind& kind, const char* head, const char* file, int line, const char* format,
               va_list arguments) {
  if (format == nullptr) return;
  const std::string message = stringWithFormatV(format, arguments);
  record(kind, stringWithFormat("%s\nFile: %s\nLine: %5d:%s", head, file, line, message.c_str()));
}

}  // namespace

void Loger::log(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  recordV(kLog, format, arguments);
  va_end(arguments);
}

void Loger::warning(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  recordV(kWarning, format, arguments);
  va_end(arguments);
}

void Loger::err(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  recordV(kErr, format, arguments);
  va_end(arguments);
}

void Loger::net(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  recordV(kNet, format, arguments);
  va_end(arguments);
}

void Loger::warningAt(const char* file, int line, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  recordAtV(kWarning, "-WARNING-", file, line, format, arguments);
  va_end(arguments);
}

void Loger::errAt(const char* file, int line, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  recordAtV(kErr, "#ERROR#", file, line, format, arguments);
  va_end(arguments);
}

void Loger::clearLog() {
  if (const auto state = currentState()) {
    std::lock_guard lock(state->mutex);
    state->entries.clear();
  }
}

void Loger::setLevel(int level) {
  if (const auto state = currentState()) {
    std::lock_guard lock(state->mutex);
    state->level = level;
  }
}

int Loger::getLevel() {
  const auto state = currentState();
  if (!state) return kStartLevel;
  std::lock_guard lock(state->mutex);
  return state->level;
}

void Loger::setBufferSize(int size) {
  if (const auto state = currentState()) {
    std::lock_guard lock(state->mutex);
    state->bufferSize = size;
  }
}

int Loger::getBufferSize() {
  const auto state = currentState();
  if (!state) return kStartBufferSize;
  std::lock_guard lock(state->mutex);
  return state->bufferSize;
}

std::string Loger::getLogString() {
  const auto state = currentState();
  if (!state) return {};
  std::lock_guard lock(state->mutex);
  std::string text;
  // The first kept entry's number comes from the counter: after 600 entries with a buffer of 500,
  // the counter is 601, so numbering starts at 101.
  auto number = state->counter - static_cast<int64_t>(state->entries.size());
  for (const logNode& entry : state->entries) {
    // Each entry becomes a number and time line, then its text, then a dashed rule, each ending in
    // <br> and a newline.
    text += stringWithFormat("[%lld][%s]<br>\n%s<br>\n---------------------------<br>\n",
                             static_cast<long long>(number++), entry.time.c_str(),
                             entry.log.c_str());
  }
  return text;
}

}  // namespace jq
