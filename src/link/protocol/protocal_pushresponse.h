// protocal_pushresponse (type 21): tells the server that the client saw its pushes (a
// notification arrived or the application came back), so it can send what it holds. The
// server's answer is claimed and nothing more.
#pragma once

#include <cstdint>

#include "link/jq_protocal.h"

namespace jq {

class protocal_pushresponse : public jq_protocal {
 public:
  static constexpr int kType = 21;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override {
    return isOfType(data, length, kType) ? 1 : 0;
  }

  // Over UDP. Callers pass 0 and the organisation saved under "loginorgid".
  void getPushResponse(int32_t value, int32_t Orgid);
};

}  // namespace jq
