/*
 * Tests AppContext. Scope switches the thread's current context and restores the previous one.
 * Each context keeps its own singletons, and each singleton is built and destroyed with its owning
 * context current. Singletons go newest first, while the context's notification centre, run loop
 * and user defaults still work. A context is built from a home folder, an optional resources
 * folder and an optional shared clock, and its user defaults persist in the home folder after the
 * context is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/UserDefaults.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

// What the singletons below saw, in order.
std::vector<std::string> gEvents;

// Notes its own end, and that the context's services are still there when it goes.
template <const char* Name>
struct Recorder {
  // Takes whichever context is current, so the singleton must be constructed while its owning
  // context is current.
  Recorder() : context(&AppContext::current()) { gEvents.push_back(std::string("make ") + Name); }
  // Runs when the owning context destroys its singletons. Posting, scheduling and writing defaults
  // here fail if the context tears those services down first.
  ~Recorder() {
    EXPECT_EQ(AppContext::currentOrNull(), context);
    context->notificationCenter().post(Name);
    context->mainRunLoop().post([] {});
    context->userDefaults().setInteger(Name, 1);
    gEvents.push_back(std::string("end ") + Name);
  }
  AppContext* context;
};

// Namespace-scope arrays so they can serve as the Recorder template's pointer arguments.
constexpr char kFirst[] = "first";
constexpr char kDependency[] = "dependency";
constexpr char kDependent[] = "dependent";
using First = Recorder<kFirst>;
using Dependency = Recorder<kDependency>;

// Makes another singleton while it is made.
struct Dependent {
  // Asks for Dependency during Dependent's own construction, so "make dependency" is recorded
  // before this object's recorder member. Dependent then counts as the newest singleton and is
  // destroyed first.
  std::shared_ptr<Dependency> dependency = AppContext::current().singleton<Dependency>();
  Recorder<kDependent> recorder;
};

class AppContextTest : public ::testing::Test {
 protected:
  void SetUp() override { gEvents.clear(); }

  jqtest::TestContext t;
};

TEST_F(AppContextTest, ScopesMakeAContextCurrentAndRestoreThePrevious) {
  EXPECT_EQ(&AppContext::current(), &t.context());
  AppContext& other = t.makeContext("other");
  {
    AppContext::Scope scope(other);
    EXPECT_EQ(&AppContext::current(), &other);
  }
  EXPECT_EQ(AppContext::currentOrNull(), &t.context());
}

TEST_F(AppContextTest, EachContextHasItsOwnSingletons) {
  AppContext& other = t.makeContext("other");
  const auto mine = t.context().singleton<First>();
  EXPECT_EQ(t.context().singleton<First>(), mine);
  const auto theirs = other.singleton<First>();
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(theirs->context, &other);
}

TEST_F(AppContextTest, SingletonsGoNewestFirstWhileTheContextIsWhole) {
  {
    // A context of its own with no resources folder, sharing the fixture's clock. Its singletons
    // end when it leaves this block.
    AppContext client2({t.root() / "client2", {}, t.sharedClock()});
    client2.singleton<First>();
    client2.singleton<Dependent>();
  }
  EXPECT_EQ(gEvents, (std::vector<std::string>{"make first", "make dependency", "make dependent",  //
                                               "end dependent", "end dependency", "end first"}));
  // Destroying client2 makes the fixture's context current again.
  EXPECT_EQ(AppContext::currentOrNull(), &t.context());
}

TEST_F(AppContextTest, OwnsTheClientsServices) {
  EXPECT_EQ(t.context().sharedClock(), t.sharedClock());
  EXPECT_EQ(t.context().sandbox().homePath(), t.home());
  EXPECT_EQ(t.context().mainRunLoop().context(), &t.context());
  EXPECT_EQ(&t.context().mainRunLoop().clock(), &t.clock());
}

TEST_F(AppContextTest, ResourcesDefaultToTheBuiltResourcesFolder) {
  const std::filesystem::path resources = t.context().sandbox().resourcePath();
  EXPECT_TRUE(resources.is_absolute());
  EXPECT_EQ(resources.filename(), "resources");

  // An explicit second field overrides the default resources folder.
  AppContext given({t.root() / "given", t.root() / "bundle", t.sharedClock()});
  EXPECT_EQ(given.sandbox().resourcePath(), t.root() / "bundle");
}

TEST_F(AppContextTest, UserDefaultsOutliveTheContextInItsHome) {
  const std::filesystem::path home = t.root() / "returning";
  {
    AppContext first({home, {}, t.sharedClock()});
    first.userDefaults().setString("phoneNumber", "13800000000");
  }
  AppContext again({home, {}, t.sharedClock()});
  EXPECT_EQ(again.userDefaults().string("phoneNumber"), "13800000000");
}

TEST_F(AppContextTest, WithoutAClockAContextRunsOnRealTime) {
  // A null clock gives the shared real clock.
  AppContext real({t.root() / "real", {}, nullptr});
  EXPECT_EQ(real.sharedClock(), Clock::real());
}

TEST(AppContextDeathTest, CurrentWithoutAContextEndsTheProcess) {
  // There is no TestContext here, so the thread has no current context and current() aborts with
  // this message.
  EXPECT_DEATH(AppContext::current(), "this thread has no current context");
}

}  // namespace
}  // namespace plat
