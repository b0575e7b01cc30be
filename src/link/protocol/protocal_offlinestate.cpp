/*
 * Sends the bare type-35 request on TCP with flag 0, not NeedAuth, so it goes out without login.
 */
#include "link/protocol/protocal_offlinestate.h"

#include "link/PacketHeader.h"
#include "link/core.h"

namespace jq {

void protocal_offlinestate::getOffLine() {
  const plat::Bytes request = PacketHeader::request(kType);
  core::getInstance()->tcp()->writeData(request.data(), static_cast<int32_t>(request.size()), 0);
}

}  // namespace jq
