// Request: one HTTP request as the application writes it (the phone's form request): a URL,
// GET or POST, headers and form fields in the order added, and a time-out. Started
// synchronously it blocks the calling thread; started asynchronously its answer comes on the
// context's main run loop. Destroying or cancelling a started request means no callback.
#pragma once

#include <functional>
#include <string>

#include "http/Client.h"
#include "http/Error.h"
#include "http/FormEncoding.h"
#include "http/Response.h"

namespace plat::http {

enum class Method { Get, Post };

class Request {
 public:
  explicit Request(std::string url);
  ~Request();
  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  void setMethod(Method method) { method_ = method; }
  // Sent in the order added, as given; an empty value sends the header with nothing after it.
  void addHeader(std::string name, std::string value);
  // A form field of the body; a name set again keeps its place and takes the new value. Form
  // fields make the request a POST whose Content-Type is application/x-www-form-urlencoded
  // (replacing any Content-Type header given).
  void setPostValue(std::string name, std::string value);
  // The limit on the whole exchange, in seconds; 0 or less: none. 10 unless set.
  void setTimeout(double seconds) { timeout_ = seconds; }
  // A shorter limit on reaching the server, in seconds; 0 or less: only the whole limit.
  void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }

  const std::string& url() const noexcept { return url_; }
  // POST whenever form fields are set.
  Method method() const noexcept { return postValues_.empty() ? method_ : Method::Post; }
  const Fields& headers() const noexcept { return headers_; }
  const Fields& postValues() const noexcept { return postValues_; }
  double timeout() const noexcept { return timeout_; }
  double connectTimeout() const noexcept { return connectTimeout_; }

  // Runs the exchange on the calling thread, its time-outs in real time. Never call it on a
  // thread whose run loop must deliver something meanwhile.
  [[nodiscard]] const Response& startSynchronous();
  // Starts the exchange on the context's main run loop (call it on that loop's thread); one
  // of the two is called there once it ends. Cancels a run started before.
  void startAsynchronous(Client::OnEnd onFinished, Client::OnFail onFailed);
  // Any answer or failure of a started run is dropped unreported.
  void cancel();

  // What the last finished run brought.
  const Response& response() const noexcept { return response_; }
  // The answer's body read as UTF-8.
  std::string responseString() const;

 private:
  std::string url_;
  Method method_ = Method::Get;
  Fields headers_;
  Fields postValues_;
  double timeout_ = 10;
  double connectTimeout_ = 0;

  Client::Handle running_;
  Response response_;
};

}  // namespace plat::http
