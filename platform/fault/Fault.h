// Fault: what the process's fault handlers report: a name, a reason, user information and the
// call stack where it was reported (the phone's exception object).
#pragma once

#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace plat::fault {

struct Fault {
  std::string name;
  std::string reason;
  // Null unless the reporter adds entries.
  nlohmann::ordered_json userInfo;
  std::vector<std::string> callStack;

  // An exception's fault: a std::exception is named by its demangled dynamic type with what()
  // as reason; any other thrown type by that type; no exception at all by "std::terminate".
  // The call stack is the caller's.
  [[nodiscard]] static Fault fromException(const std::exception_ptr& exception);
};

}  // namespace plat::fault
