/*
 * Keeps relayed chat messages in a vector under one mutex; add numbers them densely from 1,
 * markReceipted flags receipts, and each change wakes the condition variable that waitFor and
 * waitForReceipt sleep on.
 */
#include "testing/server/ChatRecord.h"

#include <algorithm>

namespace jqtest {

int32_t ChatRecord::add(RelayedMessage message) {
  int32_t msgid = 0;
  {
    std::lock_guard lock(mutex_);
    // Numbers follow the count: the first message gets 1, the third gets 3, and a repeated message
    // still gets a number of its own.
    msgid = static_cast<int32_t>(messages_.size()) + 1;
    message.msgid = msgid;
    messages_.push_back(std::move(message));
  }
  // Notified after the lock is released, so woken waiters need not block on it.
  changed_.notify_all();
  return msgid;
}

std::optional<RelayedMessage> ChatRecord::find(int32_t from, const plat::UuidBytes& uuid) const {
  std::lock_guard lock(mutex_);
  const auto found = std::find_if(messages_.begin(), messages_.end(), [&](const RelayedMessage& message) {
    return message.from == from && message.uuid == uuid;
  });
  if (found == messages_.end()) return std::nullopt;
  return *found;
}

void ChatRecord::markReceipted(int32_t addressee, int32_t author, const plat::UuidBytes& uuid) {
  bool marked = false;
  {
    std::lock_guard lock(mutex_);
    for (RelayedMessage& message : messages_) {
      // Every message matching addressee, author and UUID is marked, not just the first; waiters
      // wake only when one was.
      if (message.to == addressee && message.from == author && message.uuid == uuid) {
        message.receipted = true;
        marked = true;
      }
    }
  }
  if (marked) changed_.notify_all();
}

std::vector<RelayedMessage> ChatRecord::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

bool ChatRecord::waitFor(size_t n, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return messages_.size() >= n; });
}

bool ChatRecord::waitForReceipt(const plat::UuidBytes& uuid, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    // Matches the UUID alone, whatever the author.
    return std::any_of(messages_.begin(), messages_.end(), [&](const RelayedMessage& message) {
      return message.uuid == uuid && message.receipted;
    });
  });
}

}  // namespace jqtest
