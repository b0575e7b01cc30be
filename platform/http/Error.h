// Error: why an HTTP exchange brought no answer (the server was not reached, the connection
// broke, the time ran out). An answer with an error status is not an Error.
#pragma once

#include <string>

namespace plat::http {

struct Error {
  std::string message;  // curl's description, or which time-out ran out
  bool timedOut = false;
};

}  // namespace plat::http
