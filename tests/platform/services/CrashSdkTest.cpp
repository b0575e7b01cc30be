/*
 * Checks that started app ids are kept per client context: the id shows in the context that called
 * start, and not in another context.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/CrashSdk.h"
#include "testing/TestContext.h"

namespace plat::crashsdk {
namespace {

TEST(CrashSdk, StartIsRecordedInTheClientThatCalledIt) {
  jqtest::TestContext t;
  start("900001234");
  EXPECT_EQ(startedAppIds(), std::vector<std::string>{"900001234"});

  AppContext::Scope other(t.makeContext("other"));
  EXPECT_TRUE(startedAppIds().empty());
}

}  // namespace
}  // namespace plat::crashsdk
