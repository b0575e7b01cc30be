// A client signed in to an organisation account, so its chat store is the per-account file made
// from the resource copy, as on a phone.
#pragma once

#include <gtest/gtest.h>

#include "foundation/UserDefaults.h"
#include "testing/TestContext.h"

namespace jq {

class ChatStoreFixture : public ::testing::Test {
 protected:
  ChatStoreFixture() {
    ctx.context().userDefaults().setString("phoneNumber", "13800138000");
    ctx.context().userDefaults().setInteger("loginorgid", 10);
  }

  jqtest::TestContext ctx;
};

}  // namespace jq
