// WebViewLoad: one load a web view was given, as recorded for tests: a request, bytes with their
// type, or an HTML string, with the base URL relative addresses resolve against.
#pragma once

#include <string>

#include "foundation/Bytes.h"
#include "ui/URLRequest.h"

namespace plat::ui {

struct WebViewLoad {
  enum class Kind { request, data, htmlString };
  Kind kind = Kind::request;
  // For a request.
  URLRequest request;
  // For data, and the HTML string as bytes.
  Bytes data;
  std::string mimeType;
  std::string textEncodingName;
  std::string baseURL;
};

}  // namespace plat::ui
