/*
 * Checks Fault::fromException. From a captured exception it takes the dynamic type's name and the
 * what() text. For a value that is not a std::exception it writes a fixed reason naming the type.
 * In each case it leaves userInfo null and fills in a call stack. Given no exception, the fault is
 * named after std::terminate.
 */
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>

#include "fault/Fault.h"

namespace plat::fault {
namespace {

struct RowMissing : std::out_of_range {
  RowMissing() : std::out_of_range("no row 7") {}
};

// Returns the thrown exception, or nullptr when the thrower returns normally.
std::exception_ptr caught(const std::function<void()>& thrower) {
  try {
    thrower();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

struct Case {
  const char* what;
  std::function<void()> thrower;
  std::string name;
  std::string reason;
};

class FaultFromException : public ::testing::TestWithParam<Case> {};

TEST_P(FaultFromException, NamesTheThrownTypeAndItsReason) {
  // Built from the exception_ptr after the catch block has ended.
  const Fault fault = Fault::fromException(caught(GetParam().thrower));
  EXPECT_EQ(fault.name, GetParam().name);
  EXPECT_EQ(fault.reason, GetParam().reason);
  EXPECT_TRUE(fault.userInfo.is_null());
  EXPECT_FALSE(fault.callStack.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Thrown, FaultFromException,
    ::testing::Values(
        Case{"a library exception", [] { throw std::runtime_error("boom"); }, "std::runtime_error", "boom"},
        // The dynamic type, though caught through its base.
        Case{"a derived exception", [] { throw RowMissing(); }, "plat::fault::(anonymous namespace)::RowMissing",
             "no row 7"},
        Case{"not a std::exception", [] { throw 42; }, "int",
             "an exception of type int that is not a std::exception"}),
    [](const auto& info) {
      // Test names drop spaces, colons and dots, so "a library exception" becomes
      // "alibraryexception".
      std::string name = info.param.what;
      std::erase(name, ' ');
      std::erase(name, ':');
      std::erase(name, '.');
      return name;
    });

TEST(Fault, WithoutAnExceptionItIsNamedAfterTerminate) {
  // A null pointer stands for there being no active exception.
  const Fault fault = Fault::fromException(nullptr);
  EXPECT_EQ(fault.name, "std::terminate");
  EXPECT_EQ(fault.reason, "terminate was called without an active exception");
}

}  // namespace
}  // namespace plat::fault
