// FuzzContext: the one client a fuzz target runs in, made current on construction: a home
// folder of its own under the temporary directory (removed again at the end) and a manual
// clock, so no timer fires behind the fuzzer's back. Ends the process when no folder can be made.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"

namespace jqfuzz {

class FuzzContext {
 public:
  FuzzContext()
      : context_({.home = home_.path(), .resources = {}, .clock = plat::Clock::makeManual(0)}),
        scope_(context_) {}
  FuzzContext(const FuzzContext&) = delete;
  FuzzContext& operator=(const FuzzContext&) = delete;

 private:
  class TemporaryHome {
   public:
    TemporaryHome() {
      std::string pattern = (std::filesystem::temp_directory_path() / "jqfuzz-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
      }
      path_ = pattern;
    }
    ~TemporaryHome() {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }

   private:
    std::filesystem::path path_;
  };

  TemporaryHome home_;
  plat::AppContext context_;
  plat::AppContext::Scope scope_;
};

}  // namespace jqfuzz
