// HeadImageReply: one member's head image as the server sends it (enterprise packet 87,
// sub-type 23). The fields are what the packet carries; there is no result test.
#pragma once

#include <cstdint>

#include "foundation/Bytes.h"

namespace jq {

struct HeadImageReply {
  int32_t orgid = 0;
  int32_t getjqid = 0;
  int8_t type = 0;
  int32_t packid = 0;
  int32_t version = 0;
  // The image file's bytes; cut to what the packet holds when its count claims more.
  plat::Bytes image;
};

}  // namespace jq
