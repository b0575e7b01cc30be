// StoreLookup: the app store's version look-up (a GET of <lookup base>/lookup?id=<store id>,
// its JSON answer handed over on the main run loop) and the address of the product page,
// which the caller gives to the URL opener. The addresses and the store id are deployment
// values.
#pragma once

#include <functional>
#include <string>

#include "http/Error.h"
#include "http/Request.h"

namespace plat::http {

class StoreLookup {
 public:
  struct Settings {
    std::string lookupBase;   // "http://host:port", no trailing slash
    std::string storeId;
    std::string productPage;  // the store's page of the application
  };

  explicit StoreLookup(Settings settings);
  StoreLookup(const StoreLookup&) = delete;
  StoreLookup& operator=(const StoreLookup&) = delete;

  // Asks the store (call it on the main run loop's thread); `onAnswer` gets the body of a
  // 2xx answer, `onFail` why there was none. Asking again drops an unfinished earlier ask, as
  // does destroying the look-up.
  void check(std::function<void(std::string json)> onAnswer, Client::OnFail onFail);
  const std::string& productPageUrl() const noexcept { return settings_.productPage; }

 private:
  Settings settings_;
  Request request_;
};

}  // namespace plat::http
