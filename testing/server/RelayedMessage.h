// RelayedMessage: one chat message the test server took from its author, as it keeps it for
// tests and for the history it answers: who wrote it to whom, its fields as they came, the
// time the server gave it, and how far it got.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Bytes.h"
#include "foundation/Uuid.h"

namespace jqtest {

struct RelayedMessage {
  // The server's number of the message, from 1 in the order they came.
  int32_t msgid = 0;
  int32_t orgid = 0;
  int32_t from = 0;
  int32_t to = 0;
  plat::UuidBytes uuid{};
  std::string text;
  int8_t msgtype = 0;
  plat::Bytes extraBlock;
  std::vector<std::string> extras;
  std::string uuidList;
  // When the server took it, in seconds since 1970 and as the client's day number.
  double epochSeconds = 0;
  double chatTime = 0;
  // The addressee was logged in when it came, so it went out at once rather than waiting
  // for the addressee's next login.
  bool live = false;
  // The addressee's receipt came back.
  bool receipted = false;

  std::string uuidText() const { return plat::uuidFormatUpper(uuid); }
};

}  // namespace jqtest
