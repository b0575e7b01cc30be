// Transfer: one HTTP exchange on a curl easy handle, set up from a Request (method, URL,
// headers in order, the form body), collecting the answer's body. It runs either blocking on
// the calling thread (perform) or inside a CurlMulti, which hands curl's result to finish().
#pragma once

#include <curl/curl.h>

#include <memory>

#include "foundation/Bytes.h"
#include "http/EasyHandle.h"
#include "http/Response.h"

namespace plat::http {

class Request;

class Transfer {
 public:
  explicit Transfer(const Request& request);
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  CURL* easy() const noexcept { return easy_.get(); }

  // Runs the exchange on the calling thread; curl measures the request's time-outs in real time.
  [[nodiscard]] Response perform();
  // The outcome once curl ended the exchange with `code`.
  [[nodiscard]] Response finish(CURLcode code);

 private:
  struct SlistFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };
  static size_t onBody(char* data, size_t size, size_t count, void* self);

  EasyHandle easy_;
  std::unique_ptr<curl_slist, SlistFree> headers_;
  double timeout_;
  double connectTimeout_;
  Bytes body_;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace plat::http
