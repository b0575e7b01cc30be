// ChatRecord: every chat message the test server relayed, in arrival order. Written by the
// server's thread, read by tests from any thread: queries copy under a short lock and never
// block; waitFor blocks for at most the time it is given.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "testing/server/RelayedMessage.h"

namespace jqtest {

class ChatRecord {
 public:
  // Keeps the message under the next message number and hands that number back.
  int32_t add(RelayedMessage message);
  // The message of this author with this UUID, if it came before (a resend).
  std::optional<RelayedMessage> find(int32_t from, const plat::UuidBytes& uuid) const;
  // Notes the addressee's receipt on the message it answers, if there is one.
  void markReceipted(int32_t addressee, int32_t author, const plat::UuidBytes& uuid);

  std::vector<RelayedMessage> messages() const;
  // True once at least `n` messages were relayed, false when `timeout` passed first.
  [[nodiscard]] bool waitFor(size_t n, std::chrono::milliseconds timeout) const;
  // True once the message of this UUID has its receipt, false when `timeout` passed first.
  [[nodiscard]] bool waitForReceipt(const plat::UuidBytes& uuid, std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<RelayedMessage> messages_;
};

}  // namespace jqtest
