// HeadImageSetReply: the server's answer to storing a member's head image (enterprise packet
// 87, sub-type 22). The fields are what the packet carries; there is no result test.
#pragma once

#include <cstdint>

namespace jq {

struct HeadImageSetReply {
  int32_t getjqid = 0;
  int8_t type = 0;
  int32_t packid = 0;
  int8_t result = 0;  // 0 = success
  // The server's version of the stored image.
  int32_t version = 0;
};

}  // namespace jq
