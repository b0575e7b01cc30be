#include "http/EasyHandle.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace plat::http {

EasyHandle::EasyHandle() {
  initLibrary();
  handle_.reset(curl_easy_init());
  if (!handle_) throw std::bad_alloc();
}

void EasyHandle::initLibrary() {
  // Not thread-safe in curl itself; a function-local static runs it exactly once.
  static const bool ready = [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      std::fputs("libcurl could not be set up\n", stderr);
      std::abort();
    }
    return true;
  }();
  (void)ready;
}

}  // namespace plat::http
