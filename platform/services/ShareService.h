// ShareService: the social-sharing service of one client (an AppContext singleton), as a
// stand-in: it records its set-up, the URLs handed to it and the share sheets it showed, and
// hears the outside side (the user finishing a sheet, whether a URL is its own) from tests or a
// script. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/ShareServiceDelegate.h"

namespace plat::ui {
class ViewController;
}

namespace plat::share {

// One share target's registration with its platform.
struct PlatformConfig {
  std::string platform;
  std::string appId;
  std::string appKey;
  std::string redirect;
  friend bool operator==(const PlatformConfig&, const PlatformConfig&) = default;
};

struct Configuration {
  std::string appKey;
  std::vector<PlatformConfig> platforms;
};

struct ShareSheet {
  std::weak_ptr<ui::ViewController> host;
  std::string appKey;
  std::string text;
  std::string imageName;
  std::vector<std::string> targets;  // in the order shown
  std::weak_ptr<ServiceDelegate> delegate;
  bool finished = false;
};

class Service {
 public:
  // The current context's service.
  [[nodiscard]] static std::shared_ptr<Service> shared();

  void configure(std::string appKey, std::vector<PlatformConfig> platforms);
  void showAllPlatforms();
  // Whether the URL is the service's own (a share target coming back); the answer set by
  // setOpenURLAnswer, false until then.
  [[nodiscard]] bool handleOpenURL(const std::string& url);
  void presentShareSheet(const std::shared_ptr<ui::ViewController>& host, std::string appKey,
                         std::string text, std::string imageName, std::vector<std::string> targets,
                         std::weak_ptr<ServiceDelegate> delegate);
  void setTargetURL(std::string target, std::string url);

  [[nodiscard]] const std::vector<Configuration>& configurations() const noexcept { return configurations_; }
  [[nodiscard]] int showAllPlatformsCount() const noexcept { return showAllPlatformsCount_; }
  [[nodiscard]] const std::vector<std::string>& openedURLs() const noexcept { return openedURLs_; }
  [[nodiscard]] const std::vector<ShareSheet>& sheets() const noexcept { return sheets_; }
  // Every setTargetURL call, in order.
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& targetURLs() const noexcept {
    return targetURLs_;
  }

  // The outside side.
  void setOpenURLAnswer(bool handled) noexcept { openURLAnswer_ = handled; }
  // The user finished the newest sheet still open: its delegate hears `responseCode`. False,
  // with nothing told, when no sheet is open.
  [[nodiscard]] bool finishShare(int responseCode);

 private:
  std::vector<Configuration> configurations_;
  int showAllPlatformsCount_ = 0;
  std::vector<std::string> openedURLs_;
  bool openURLAnswer_ = false;
  std::vector<ShareSheet> sheets_;
  std::vector<std::pair<std::string, std::string>> targetURLs_;
};

}  // namespace plat::share
