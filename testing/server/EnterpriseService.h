// EnterpriseService: one of the test server's desks for packets 87 from clients; the engine
// offers each such packet (but the login) to its desks in turn until one serves it.
#pragma once

#include <cstdint>

#include "foundation/Bytes.h"
#include "testing/server/Destination.h"

namespace jqtest {

class EnterpriseService {
 public:
  virtual ~EnterpriseService() = default;

  // A packet 87 from `jqid` (the connection's login, else the header's sender) over `from`.
  // False when its sub-type is not this desk's; a packet of its sub-types that is cut short is
  // taken (true) and left unanswered.
  virtual bool handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) = 0;
};

}  // namespace jqtest
