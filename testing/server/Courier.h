// Courier: how the test server's protocol desks get their packets out without knowing the
// sockets: answers to the connection or peer a packet came from, pushes to a JQ number, and
// packets kept for a JQ number's next login.
#pragma once

#include <cstdint>

#include "foundation/Bytes.h"
#include "testing/server/Destination.h"

namespace jqtest {

class Courier {
 public:
  virtual ~Courier() = default;

  // Counts as an answer for dropped answers.
  virtual void answer(const Destination& to, const plat::Bytes& packet) = 0;
  // False when the JQ number has no address on that link.
  [[nodiscard]] virtual bool deliver(int32_t jqid, Link link, const plat::Bytes& packet) = 0;
  // Written on that JQ number's connection right after its next successful login answer.
  virtual void queueForTcp(int32_t jqid, plat::Bytes packet) = 0;
};

}  // namespace jqtest
