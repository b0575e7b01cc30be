// EnterpriseRestLength: the Int32 rest length of an enterprise (87) request. It is written as a
// placeholder before the body and filled in afterwards, so it counts the bytes really written
// (a text too long for its count is cut while it is written).
#pragma once

#include <cstdint>

#include "link/byteStream.h"

namespace jq {

class EnterpriseRestLength {
 public:
  // Writes the placeholder at the cursor of `out`.
  explicit EnterpriseRestLength(byteStream& out);
  EnterpriseRestLength(const EnterpriseRestLength&) = delete;
  EnterpriseRestLength& operator=(const EnterpriseRestLength&) = delete;

  // Fills in the bytes written after the field plus `adjust` (the server expects some
  // sub-types to count differently); the cursor stays at the end of the body.
  void close(int32_t adjust = 0);

 private:
  byteStream& out_;
  int32_t at_;
};

}  // namespace jq
