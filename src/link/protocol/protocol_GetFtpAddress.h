// protocol_GetFtpAddress (type 126): the server names the file server ({"ftpip", "ftpport"} in
// a JSON text); the values go to dm.ftpip and dm.ftpprot as text, a missing one as nullopt.
// An answer whose text is not a JSON object changes nothing (and is still claimed).
#pragma once

#include "link/jq_protocal.h"

namespace jq {

class protocol_GetFtpAddress : public jq_protocal {
 public:
  static constexpr int kType = 126;

  int type() const override { return kType; }
  [[nodiscard]] int parse(const uint8_t* data, int32_t length) override;
};

}  // namespace jq
