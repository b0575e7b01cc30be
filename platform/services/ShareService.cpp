/*
 * Records every request made to the current AppContext's sharing service, in call order:
 * configurations, show-all count, opened URLs, presented sheets and target URLs. handleOpenURL
 * answers with a flag set from outside. finishShare closes the newest unfinished sheet and passes
 * the response code to that sheet's delegate.
 */
#include "services/ShareService.h"

#include <algorithm>

#include "foundation/AppContext.h"

namespace plat::share {

std::shared_ptr<Service> Service::shared() { return AppContext::current().singleton<Service>(); }

void Service::configure(std::string appKey, std::vector<PlatformConfig> platforms) {
  configurations_.push_back({std::move(appKey), std::move(platforms)});
}

void Service::showAllPlatforms() { ++showAllPlatformsCount_; }

bool Service::handleOpenURL(const std::string& url) {
  // The URL is recorded even when the answer is false.
  openedURLs_.push_back(url);
  return openURLAnswer_;
}

void Service::presentShareSheet(const std::shared_ptr<ui::ViewController>& host, std::string appKey,
                                std::string text, std::string imageName,
                                std::vector<std::string> targets, std::weak_ptr<ServiceDelegate> delegate) {
  sheets_.push_back({host, std::move(appKey), std::move(text), std::move(imageName), std::move(targets),
                     std::move(delegate)});
}

void Service::setTargetURL(std::string target, std::string url) {
  targetURLs_.emplace_back(std::move(target), std::move(url));
}

bool Service::finishShare(int responseCode) {
  // Searched from the end. With sheets A and B presented and B already finished, this picks A.
  const auto open = std::find_if(sheets_.rbegin(), sheets_.rend(),
                                 [](const ShareSheet& sheet) { return !sheet.finished; });
  if (open == sheets_.rend()) return false;
  // Marked before the delegate runs, so a re-entrant finishShare moves on to an older open sheet.
  open->finished = true;
  // Taken before the call: the delegate may present another sheet.
  const auto delegate = open->delegate.lock();
  // If the delegate has expired, the sheet still counts as finished and true is still returned.
  if (delegate) delegate->onShareFinished(Response{responseCode});
  return true;
}

}  // namespace plat::share
