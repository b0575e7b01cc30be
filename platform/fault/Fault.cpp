/*
 * Turns a held exception into a Fault by rethrowing it to learn its type and message, then
 * attaches the call stack taken from here.
 */
#include "fault/Fault.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "fault/CallStack.h"

namespace plat::fault {
namespace {

struct FreeDeleter {
  void operator()(char* text) const noexcept { std::free(text); }
};

std::string demangled(const std::type_info* type) {
  if (!type) return "unknown exception";
  int status = 0;
  const std::unique_ptr<char, FreeDeleter> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status));
  // When demangling fails (nonzero status or null result) the raw mangled name is used.
  return status == 0 && name ? std::string(name.get()) : std::string(type->name());
}

}  // namespace

Fault Fault::fromException(const std::exception_ptr& exception) {
  Fault fault;
  if (!exception) {
    fault.name = "std::terminate";
    fault.reason = "terminate was called without an active exception";
  } else {
    try {
      // Rethrowing is how the held exception is examined; std::exception is caught first so its
      // dynamic type and what() are reported.
      std::rethrow_exception(exception);
    } catch (const std::exception& thrown) {
      fault.name = demangled(&typeid(thrown));
      fault.reason = thrown.what();
    } catch (...) {
      // Inside catch (...), the runtime still knows the thrown type: a thrown int is named "int".
      fault.name = demangled(abi::__cxa_current_exception_type());
      fault.reason = "an exception of type " + fault.name + " that is not a std::exception";
    }
  }
  // The stack starts at the caller of callStackSymbols, so its first frame is fromException.
  fault.callStack = callStackSymbols();
  return fault;
}

}  // namespace plat::fault
