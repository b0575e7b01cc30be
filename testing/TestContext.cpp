/*
 * Builds the fixture on a temporary folder: the main context in root/home, made current by a
 * scope, and extra contexts under root/name on the same manual clock.
 */
#include "testing/TestContext.h"

#include <string>

namespace jqtest {
TestContext::TestContext()
    : folder_("jqtest"),
      root_(folder_.path()),
      home_(root_ / "home"),
      clock_(plat::Clock::makeManual(kStartTime)),
      context_(std::make_unique<plat::AppContext>(plat::AppContext::Options{home_, {}, clock_})),
      scope_(std::make_unique<plat::AppContext::Scope>(*context_)) {}

TestContext::~TestContext() {
  // The scope ends before any context dies; extra contexts go newest first.
  scope_.reset();
  while (!others_.empty()) others_.pop_back();
  context_.reset();
}

plat::AppContext& TestContext::makeContext(const std::string& name) {
  others_.push_back(std::make_unique<plat::AppContext>(plat::AppContext::Options{root_ / name, {}, clock_}));
  return *others_.back();
}

}  // namespace jqtest
