// LoginAnswer: the reply to the account login (packet 87, sub-type 12) as the test server
// writes it. Replies of 87 carry no rest length; a failed login carries the result alone.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Bytes.h"

namespace jqtest {

struct LoginAnswer {
  // The header's sender: the logged-in member's JQ number.
  int32_t jqid = 0;
  // 0 logged in; otherwise the failure code and nothing more.
  int8_t result = 0;
  int8_t usertype = 0;
  int32_t orgid = 0;
  int32_t version = 0;
  std::string name;
  std::string shortname;
  int8_t servertype = 0;
  std::string address;
  int32_t port = 0;
  std::string keyurl;
  plat::Bytes ex;
  std::string json;

  plat::Bytes toBytes() const;
};

}  // namespace jqtest
