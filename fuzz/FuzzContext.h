// FuzzContext: the one client a fuzz target runs in, made current on construction: a home
// folder of its own under the temporary directory (removed again at the end) and a manual
// clock, so no timer fires behind the fuzzer's back. Ends the process when no folder can be made.
#pragma once

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/TemporaryFolder.h"

namespace jqfuzz {

class FuzzContext {
 public:
  FuzzContext()
      : context_({.home = home_.path(), .resources = {}, .clock = plat::Clock::makeManual(0)}),
        scope_(context_) {}
  FuzzContext(const FuzzContext&) = delete;
  FuzzContext& operator=(const FuzzContext&) = delete;

 private:
  plat::TemporaryFolder home_{"jqfuzz"};
  plat::AppContext context_;
  plat::AppContext::Scope scope_;
};

}  // namespace jqfuzz
