/*
 * Holds a request's settings and its last Response. Synchronous runs go through a Transfer on the
 * calling thread, and asynchronous ones through the shared Client, whose callbacks store the
 * Response before passing it on.
 */
#include "http/Request.h"

#include <algorithm>
#include <utility>

#include "http/TextDecode.h"
#include "http/Transfer.h"

namespace plat::http {

Request::Request(std::string url) : url_(std::move(url)) {}

// The running exchange's callbacks capture this, so it is cancelled before the request goes.
Request::~Request() { cancel(); }

void Request::addHeader(std::string name, std::string value) {
  headers_.emplace_back(std::move(name), std::move(value));
}

// A linear search by name keeps the first position: setting a=1, b=2, then a=3 gives a=3&b=2.
void Request::setPostValue(std::string name, std::string value) {
  const auto same = std::find_if(postValues_.begin(), postValues_.end(),
                                 [&](const auto& field) { return field.first == name; });
  if (same != postValues_.end()) {
    same->second = std::move(value);
  } else {
    postValues_.emplace_back(std::move(name), std::move(value));
  }
}

const Response& Request::startSynchronous() {
  Transfer transfer(*this);
  response_ = transfer.perform();
  return response_;
}

void Request::startAsynchronous(Client::OnEnd onFinished, Client::OnFail onFailed) {
  cancel();
  // The handle is cancelled when this request goes, so the callbacks never outlive it.
  running_ = Client::shared().send(
      *this,
      [this, onFinished = std::move(onFinished)](const Response& response) {
        response_ = response;
        if (onFinished) onFinished(response);
      },
      [this, onFailed = std::move(onFailed)](const Error& error) {
        // A failure records status 0 and an empty body alongside the error, so response() never
        // shows an earlier answer's body.
        response_ = Response{0, {}, error};
        if (onFailed) onFailed(error);
      });
}

void Request::cancel() { running_.cancel(); }

std::string Request::responseString() const {
  // A body that does not decode as UTF-8 gives an empty string.
  return text::decode(response_.body, "UTF-8").value_or(std::string());
}

}  // namespace plat::http
