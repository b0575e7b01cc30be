/*
 * Handles the server's order to open TCP: parse() reconnects the TCP link to the login server kept
 * in dm, asking for NeedAuth.
 */
#include "link/protocol/protocal_connectcp.h"

#include "foundation/SystemLog.h"
#include "link/core.h"
#include "link/dm.h"

namespace jq {

int protocal_connectcp::parse(const uint8_t* data, int32_t length) {
  if (!isOfType(data, length, kType)) return 0;
  plat::systemLog("接收建立tcp");
  const auto state = dm::getInstance();
  // An unset login server gives an empty host, and the port is cut to its low 16 bits.
  core::getInstance()->tcp()->connectServer(state->loginServer.value_or(""),
                                            state->loginServerPort & 0xFFFF, simpleTCP::kNeedAuth);
  return 1;
}

}  // namespace jq
