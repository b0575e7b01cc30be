#include "testing/TestContext.h"

#include <stdlib.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace jqtest {
namespace {

std::filesystem::path makeTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "jqtest-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

}  // namespace

TestContext::TestContext()
    : root_(makeTemporaryFolder()),
      home_(root_ / "home"),
      clock_(plat::Clock::makeManual(kStartTime)),
      context_(std::make_unique<plat::AppContext>(plat::AppContext::Options{home_, {}, clock_})),
      scope_(std::make_unique<plat::AppContext::Scope>(*context_)) {}

TestContext::~TestContext() {
  scope_.reset();
  while (!others_.empty()) others_.pop_back();
  context_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

plat::AppContext& TestContext::makeContext(const std::string& name) {
  others_.push_back(std::make_unique<plat::AppContext>(plat::AppContext::Options{root_ / name, {}, clock_}));
  return *others_.back();
}

}  // namespace jqtest
