/*
 * Sets the ended flag before posting, so a second call returns false even before the report runs.
 */
#include "ui/TaskViewController.h"

#include <memory>
#include <utility>

#include "foundation/RunLoop.h"

namespace plat::ui {

bool TaskViewController::endTask(std::function<void()> report) {
  if (ended_ || !presentingViewController()) return false;
  ended_ = true;
  RunLoop::main().post([self = shared_from_this(), report = std::move(report)] { report(); });
  return true;
}

}  // namespace plat::ui
