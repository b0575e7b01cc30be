/*
 * Runs a cpp-httplib server on a loopback port in its own thread and serves every path with one
 * handler. The handler copies the answer set for the path, records the request and, for a held
 * answer, blocks in record until releaseHeld bumps a counter or the destructor sets stopping_. One
 * mutex guards answers, requests, the counter and the flag; one condition variable wakes both test
 * waiters and held handlers.
 */
#include "testing/http/HttpTestServer.h"

#include <httplib.h>

#include <atomic>
#include <string_view>
#include <utility>

namespace jqtest {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// '+' and %XX decoded; a '%' not followed by two hex digits stays as it is.
std::string formDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // With "a+b%4" the '+' becomes a space and "%4" stays as it is, since fewer than two
    // characters follow the '%'.
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

RecordedHttpRequest::Fields formFields(std::string_view body) {
  RecordedHttpRequest::Fields fields;
  while (!body.empty()) {
    // Fields split at each '&'; "a=1&b" gives (a, 1) and (b, empty), and a trailing '&' adds no
    // field.
    const size_t end = body.find('&');
    const std::string_view field = body.substr(0, end);
    const size_t equals = field.find('=');
    fields.emplace_back(formDecode(field.substr(0, equals)),
                        equals == std::string_view::npos ? std::string() : formDecode(field.substr(equals + 1)));
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
  }
  return fields;
}

RecordedHttpRequest recorded(const httplib::Request& request) {
  RecordedHttpRequest out;
  out.method = request.method;
  out.path = request.path;
  const size_t question = request.target.find('?');
  // The query is cut from the raw target after the first '?' and left encoded.
  if (question != std::string::npos) out.query = request.target.substr(question + 1);
  for (const auto& [name, value] : request.headers) out.headers.emplace_back(name, value);
  out.body = request.body;
  out.formFields = formFields(request.body);
  return out;
}

}  // namespace

std::unique_ptr<HttpTestServer> HttpTestServer::start(std::string* error) {
  std::unique_ptr<HttpTestServer> server(new HttpTestServer());
  const int port = server->server_->bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    if (error != nullptr) *error = "cannot listen on 127.0.0.1";
    return nullptr;
  }
  server->port_ = static_cast<uint16_t>(port);
  std::atomic<bool> ended{false};
  server->thread_ = std::thread([listener = server->server_.get(), &ended] {
    listener->listen_after_bind();
    ended = true;
  });
  // A stop before the listening loop has begun would go unnoticed by it.
  while (!server->server_->is_running() && !ended) std::this_thread::yield();
  // The listening thread ending before the loop ran means listening failed.
  if (ended) {
    if (error != nullptr) *error = "the server stopped at once";
    return nullptr;
  }
  return server;
}

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {
  // One request per connection: an idle kept-alive connection would hold up the stop for the
  // whole keep-alive time.
  server_->set_keep_alive_max_count(1);
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    const HttpAnswer answer = answerFor(request.path);
    // record runs before the response is filled, so a held request is already listed while its
    // answer waits.
    record(recorded(request), answer.hold);
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    // The declared length is one more than the body, so even an empty body promises a byte that
    // never comes.
    if (answer.cutOff) {
      // Declares a body, then refuses to write it: the connection closes early.
      response.set_content_provider(answer.body.size() + 1, answer.contentType,
                                    [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    response.set_content(answer.body, answer.contentType);
  };
  // The pattern matches every path; answerFor then looks the path up exactly.
  const std::string any = ".*";
  server_->Get(any, handler);
  server_->Post(any, handler);
  server_->Put(any, handler);
  server_->Patch(any, handler);
  server_->Delete(any, handler);
  server_->Options(any, handler);
}

HttpTestServer::~HttpTestServer() {
  {
    std::lock_guard lock(mutex_);
    // Held handlers are woken before stop, so their threads can answer and finish before the join.
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string HttpTestServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void HttpTestServer::setAnswer(const std::string& path, HttpAnswer answer) {
  std::lock_guard lock(mutex_);
  answers_[path] = std::move(answer);
}

std::vector<RecordedHttpRequest> HttpTestServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool HttpTestServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Counts every request since start, so waiting for 2 after two arrived returns true at once.
  return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void HttpTestServer::releaseHeld() {
  {
    std::lock_guard lock(mutex_);
    // Every handler held at this moment took the old count and now sees a change; requests held
    // later wait for the next release.
    ++releases_;
  }
  changed_.notify_all();
}

HttpAnswer HttpTestServer::answerFor(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto found = answers_.find(path);
  // Paths match exactly; an unknown path gets 404 with the text "not found" and the default
  // content type.
  if (found != answers_.end()) return found->second;
  HttpAnswer missing;
  missing.status = 404;
  missing.body = "not found";
  return missing;
}

void HttpTestServer::record(RecordedHttpRequest request, bool hold) {
  std::unique_lock lock(mutex_);
  requests_.push_back(std::move(request));
  changed_.notify_all();
  if (!hold) return;
  const uint64_t releases = releases_;
  changed_.wait(lock, [&] { return stopping_ || releases_ != releases; });
}

}  // namespace jqtest
