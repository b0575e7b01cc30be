// Response: what an HTTP exchange brought back: the status and body of the server's answer
// (whatever the status), or, when no answer came, the error why not.
#pragma once

#include <optional>

#include "foundation/Bytes.h"
#include "http/Error.h"

namespace plat::http {

struct Response {
  int status = 0;  // 0 when no answer came
  Bytes body;
  std::optional<Error> error;
};

}  // namespace plat::http
