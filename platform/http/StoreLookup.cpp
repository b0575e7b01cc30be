#include "http/StoreLookup.h"

#include <utility>

#include "http/FormEncoding.h"

namespace plat::http {
namespace {

// The store may take its time; the wait runs on the run loop, so nothing freezes meanwhile.
constexpr double kTimeout = 150;

}  // namespace

StoreLookup::StoreLookup(Settings settings)
    : settings_(std::move(settings)),
      request_(settings_.lookupBase + "/lookup?id=" + percentEncode(settings_.storeId)) {
  request_.addHeader("Content-Type", "application/json");
  request_.setTimeout(kTimeout);
}

void StoreLookup::check(std::function<void(std::string json)> onAnswer, Client::OnFail onFail) {
  request_.startAsynchronous(
      [this, onAnswer = std::move(onAnswer), onFail](const Response& response) {
        if (response.status / 100 == 2) {
          if (onAnswer) onAnswer(request_.responseString());
        } else if (onFail) {
          onFail(Error{"The store answered HTTP " + std::to_string(response.status)});
        }
      },
      onFail);
}

}  // namespace plat::http
