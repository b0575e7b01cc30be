/*
 * Percent-encodes with curl_easy_escape, freeing its result through CurlFree, and joins form
 * fields with '=' and '&'.
 */
#include "http/FormEncoding.h"

#include <curl/curl.h>

#include <memory>
#include <new>

namespace plat::http {
namespace {

struct CurlFree {
  void operator()(char* text) const { curl_free(text); }
};

}  // namespace

// An empty text returns early, because curl_easy_escape takes a length of 0 to mean it should
// measure the text with strlen.
std::string percentEncode(std::string_view text) {
  if (text.empty()) return {};
  // The handle argument has been unused since curl 7.82.
  const std::unique_ptr<char, CurlFree> encoded(
      curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
  if (!encoded) throw std::bad_alloc();
  return encoded.get();
}

// Empty names and values still get their '=' and '&'; {a:"", b:"x y"} gives "a=&b=x%20y".
std::string formBody(const Fields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += percentEncode(name);
    body += '=';
    body += percentEncode(value);
  }
  return body;
}

}  // namespace plat::http
