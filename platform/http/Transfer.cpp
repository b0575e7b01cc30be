#include "http/Transfer.h"

#include <strings.h>

#include <new>
#include <string>

#include "http/FormEncoding.h"
#include "http/Request.h"

namespace plat::http {
namespace {

long milliseconds(double seconds) { return seconds > 0 ? static_cast<long>(seconds * 1000) : 0; }

}  // namespace

Transfer::Transfer(const Request& request)
    : timeout_(request.timeout()), connectTimeout_(request.connectTimeout()) {
  CURL* easy = easy_.get();
  curl_easy_setopt(easy, CURLOPT_URL, request.url().c_str());
  // Only web addresses: a file: or other URL from outside must not reach other protocols.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Worker threads call this too; curl must not use signals for its time-outs.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);

  const bool form = !request.postValues().empty();
  const auto addLine = [this](const std::string& line) {
    curl_slist* longer = curl_slist_append(headers_.get(), line.c_str());
    if (longer == nullptr) throw std::bad_alloc();
    // The list keeps its head once it has one.
    if (longer != headers_.get()) headers_.reset(longer);
  };
  for (const auto& [name, value] : request.headers()) {
    // A form body says what it is itself.
    if (form && strcasecmp(name.c_str(), "Content-Type") == 0) continue;
    // "Name;" is curl's way of sending a header with an empty value.
    addLine(value.empty() ? name + ";" : name + ": " + value);
  }
  if (form) addLine("Content-Type: application/x-www-form-urlencoded");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.get());

  if (request.method() == Method::Post) {
    const std::string body = formBody(request.postValues());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
}

Response Transfer::perform() {
  curl_easy_setopt(easy_.get(), CURLOPT_TIMEOUT_MS, milliseconds(timeout_));
  curl_easy_setopt(easy_.get(), CURLOPT_CONNECTTIMEOUT_MS, milliseconds(connectTimeout_));
  return finish(curl_easy_perform(easy_.get()));
}

Response Transfer::finish(CURLcode code) {
  Response response;
  if (code != CURLE_OK) {
    response.error = Error{errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code),
                           code == CURLE_OPERATION_TIMEDOUT};
    return response;
  }
  long status = 0;
  curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  response.body = std::move(body_);
  return response;
}

size_t Transfer::onBody(char* data, size_t size, size_t count, void* self) {
  Bytes& body = static_cast<Transfer*>(self)->body_;
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  body.insert(body.end(), bytes, bytes + size * count);
  return size * count;
}

}  // namespace plat::http
