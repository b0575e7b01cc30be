// ClientAccount: the organisation account jqclient signs in with when its home holds no saved
// session. The defaults are the demo organisation's first member (resources/demo/).
#pragma once

#include <cstdint>
#include <string>

namespace jq {

struct ClientAccount {
  std::string name = "demo";
  std::string password = "demo123";
  int32_t orgid = 25;
  int32_t jqid = 880001;
  std::string phone = "13800000001";
};

}  // namespace jq
