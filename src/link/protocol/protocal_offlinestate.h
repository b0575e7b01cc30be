// protocal_offlinestate (type 35): tells the server that the client goes to the background.
// The server's answer is claimed and nothing more.
#pragma once

#include "link/jq_protocal.h"

namespace jq {

class protocal_offlinestate : public jq_protocal {
 public:
  static constexpr int kType = 35;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override {
    return isOfType(data, length, kType) ? 1 : 0;
  }

  // Over TCP without login.
  void getOffLine();
};

}  // namespace jq
