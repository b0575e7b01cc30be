// RequireLoginArg: what the server's demand for a new login (packet 45) carries.
#pragma once

#include <cstdint>

namespace jq {

struct RequireLoginArg {
  int32_t type = 0;  // the kind byte of the demand
};

}  // namespace jq
