// HttpAnswer: what the loopback HTTP server answers on one path: a status, a body (any bytes)
// and headers; or a fault: held without an answer until released, or cut off after the headers.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace jqtest {

struct HttpAnswer {
  static HttpAnswer of(int status, std::string body, std::string contentType = "text/plain; charset=utf-8") {
    HttpAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.contentType = std::move(contentType);
    return answer;
  }

  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  std::vector<std::pair<std::string, std::string>> headers;
  // No answer until HttpTestServer::releaseHeld() or the server stops.
  bool hold = false;
  // The status line and headers go out, then the connection closes before the body.
  bool cutOff = false;
};

}  // namespace jqtest
