/*
 * Holds the edit menu's items and target, and routes each item by walking from the target window's
 * first responder up through superviews to the first view that can perform its action. Showing
 * succeeds only when some item has such a view; hiding posts the did-hide notification only on a
 * change from shown to hidden, and performItem hides the menu after the action runs.
 */
#include "ui/MenuController.h"

#include <algorithm>
#include <iterator>

#include "foundation/AppContext.h"
#include "foundation/NotificationCenter.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace plat::ui {

std::shared_ptr<MenuController> MenuController::shared() {
  return AppContext::current().singleton<MenuController>();
}

void MenuController::setTargetRect(Rect rect, const std::shared_ptr<View>& view) {
  targetRect_ = rect;
  targetView_ = view;
}

void MenuController::setMenuVisible(bool visible) {
  if (visible) {
    // Asking to show with no performable item leaves the menu hidden.
    visible_ = !visibleItems().empty();
    return;
  }
  // Already hidden: no second notification.
  if (!visible_) return;
  visible_ = false;
  NotificationCenter::defaultCenter().post(kDidHideMenuNotification, this);
}

std::vector<MenuItem> MenuController::visibleItems() const {
  std::vector<MenuItem> shown;
  std::copy_if(items_.begin(), items_.end(), std::back_inserter(shown),
               [this](const MenuItem& item) { return performerOf(item.action) != nullptr; });
  return shown;
}

bool MenuController::performItem(const std::string& title) {
  if (!visible_) return false;
  const auto item = std::find_if(items_.begin(), items_.end(), [&](const MenuItem& i) { return i.title == title; });
  if (item == items_.end()) return false;
  // Copied: the action may replace the items.
  const std::string action = item->action;
  const auto performer = performerOf(action);
  if (!performer) return false;
  performer->performAction(action);
  setMenuVisible(false);
  return true;
}

std::shared_ptr<View> MenuController::performerOf(const std::string& action) const {
  const auto target = targetView();
  // A target view that is gone or has no window gives no performer, so no item shows and none can
  // be performed.
  const auto host = target ? target->window() : nullptr;
  for (auto view = host ? host->firstResponder() : nullptr; view; view = view->superview()) {
    if (view->canPerformAction(action)) return view;
  }
  return nullptr;
}

}  // namespace plat::ui
