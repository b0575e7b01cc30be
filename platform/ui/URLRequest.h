// URLRequest: what a web view is asked to load: the address and the HTTP method.
#pragma once

#include <string>

namespace plat::ui {

struct URLRequest {
  std::string url;
  std::string method = "GET";
  friend bool operator==(const URLRequest&, const URLRequest&) = default;
};

}  // namespace plat::ui
