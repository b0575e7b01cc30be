/*
 * Keeps the screen's windows as weak pointers. makeKey sets the key window and appends any window
 * not seen before, and windows() returns those still alive, in that order.
 */
#include "ui/Screen.h"

#include <algorithm>

#include "foundation/AppContext.h"

namespace plat::ui {

std::shared_ptr<Screen> Screen::main() { return AppContext::current().singleton<Screen>(); }

std::vector<std::shared_ptr<Window>> Screen::windows() const {
  std::vector<std::shared_ptr<Window>> live;
  for (const auto& weak : windows_) {
    if (auto window = weak.lock()) live.push_back(std::move(window));
  }
  return live;
}

void Screen::makeKey(const std::shared_ptr<Window>& window) {
  keyWindow_ = window;
  const bool known = std::any_of(windows_.begin(), windows_.end(),
                                 [&](const std::weak_ptr<Window>& weak) { return weak.lock() == window; });
  if (!known) windows_.push_back(window);
}

}  // namespace plat::ui
