// protocal_connectcp (type 25): the server's order to open the TCP link. The client reconnects
// to its login server with NeedAuth, and the server then sends what it holds for it.
#pragma once

#include "link/jq_protocal.h"

namespace jq {

class protocal_connectcp : public jq_protocal {
 public:
  static constexpr int kType = 25;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;
};

}  // namespace jq
