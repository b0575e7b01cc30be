/*
 * Remembers the placeholder's offset and patches it once the body ends.
 */
#include "link/protocol/EnterpriseRestLength.h"

namespace jq {

EnterpriseRestLength::EnterpriseRestLength(byteStream& out) : out_(out), at_(out.cur()) {
  out_.writeInt32(0);
}

void EnterpriseRestLength::close(int32_t adjust) {
  const int32_t end = out_.cur();
  out_.setCur(at_);
  // For example, a placeholder at 10 with the end at 30 stores 16 plus `adjust`.
  out_.setInt32(end - at_ - static_cast<int32_t>(sizeof(int32_t)) + adjust);
  out_.setCur(end);
}

}  // namespace jq
