// EasyHandle: the owner of one curl easy handle (one transfer's settings and connection
// state). The first one made sets up libcurl for the process.
#pragma once

#include <curl/curl.h>

#include <memory>

namespace plat::http {

class EasyHandle {
 public:
  // Throws std::bad_alloc when curl cannot make a handle.
  EasyHandle();
  CURL* get() const noexcept { return handle_.get(); }

  // Sets up libcurl once for the process (thread-safe); the set-up lasts until exit.
  static void initLibrary();

 private:
  struct Cleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
  };
  std::unique_ptr<CURL, Cleanup> handle_;
};

}  // namespace plat::http
