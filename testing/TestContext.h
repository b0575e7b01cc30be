// TestContext: the fixture of a test that needs a client: a fresh temporary home folder
// (removed at the end), a manual clock at 2026-03-15 10:00:00 UTC and an AppContext made current
// for the fixture's life. Further clients share the clock, each with a home of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "foundation/TemporaryFolder.h"

namespace jqtest {

class TestContext {
 public:
  // 2026-03-15 10:00:00 UTC.
  static constexpr double kStartTime = 1773568800.0;

  TestContext();
  ~TestContext();
  TestContext(const TestContext&) = delete;
  TestContext& operator=(const TestContext&) = delete;

  plat::AppContext& context() noexcept { return *context_; }
  plat::Clock& clock() const noexcept { return *clock_; }
  std::shared_ptr<plat::Clock> sharedClock() const noexcept { return clock_; }
  plat::RunLoop& mainRunLoop() noexcept { return context_->mainRunLoop(); }
  const std::filesystem::path& home() const noexcept { return home_; }
  // The folder holding every client's home.
  const std::filesystem::path& root() const noexcept { return root_; }

  // Another client on the same clock, its home under root()/name. It is not made current:
  // use plat::AppContext::Scope to act as it. It lives as long as the fixture.
  plat::AppContext& makeContext(const std::string& name);

 private:
  plat::TemporaryFolder folder_;
  std::filesystem::path root_;
  std::filesystem::path home_;
  std::shared_ptr<plat::Clock> clock_;
  std::unique_ptr<plat::AppContext> context_;
  std::unique_ptr<plat::AppContext::Scope> scope_;
  std::vector<std::unique_ptr<plat::AppContext>> others_;
};

}  // namespace jqtest
