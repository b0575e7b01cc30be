// TaskViewController: a system screen presented for one task (composing, picking, cropping) that
// ends once. The ending reaches the owner on the main run loop, as the phone reports it after the
// screen's own work; the owner then dismisses the screen.
#pragma once

#include <functional>

#include "ui/ViewController.h"

namespace plat::ui {

class TaskViewController : public ViewController {
 public:
  [[nodiscard]] bool hasEnded() const noexcept { return ended_; }

 protected:
  // Posts `report` to the main run loop, keeping the controller alive until it has run. False,
  // with nothing posted, when the controller is not presented or its task already ended.
  [[nodiscard]] bool endTask(std::function<void()> report);

 private:
  bool ended_ = false;
};

}  // namespace plat::ui
