// MenuController: the edit menu of one client (an AppContext singleton): its items, the rect it
// points at and whether it shows. Items go to the target view's first responder, or the nearest
// view above it that can perform them, as the phone's responder chain does; the menu shows only
// when one item can be performed there. Hiding it posts the did-hide notification.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Geometry.h"
#include "ui/MenuItem.h"

namespace plat::ui {

class View;

class MenuController {
 public:
  static constexpr const char* kDidHideMenuNotification = "UIMenuControllerDidHideMenuNotification";

  // The current context's menu.
  [[nodiscard]] static std::shared_ptr<MenuController> shared();

  [[nodiscard]] const std::vector<MenuItem>& menuItems() const noexcept { return items_; }
  void setMenuItems(std::vector<MenuItem> items) { items_ = std::move(items); }
  // `rect` is in the coordinates of `view`, whose window's first responder the menu serves.
  void setTargetRect(Rect rect, const std::shared_ptr<View>& view);
  [[nodiscard]] Rect targetRect() const noexcept { return targetRect_; }
  [[nodiscard]] std::shared_ptr<View> targetView() const { return targetView_.lock(); }

  [[nodiscard]] bool isMenuVisible() const noexcept { return visible_; }
  void setMenuVisible(bool visible);
  // The items shown: those something in the responder chain can perform.
  [[nodiscard]] std::vector<MenuItem> visibleItems() const;

  // A tap on the shown item titled `title`: its action is performed, then the menu hides.
  // False, with nothing done, when the menu is hidden or shows no such item.
  [[nodiscard]] bool performItem(const std::string& title);

 private:
  // The view that performs `action`: the first responder or the nearest view above it.
  [[nodiscard]] std::shared_ptr<View> performerOf(const std::string& action) const;

  std::vector<MenuItem> items_;
  Rect targetRect_;
  std::weak_ptr<View> targetView_;
  bool visible_ = false;
};

}  // namespace plat::ui
