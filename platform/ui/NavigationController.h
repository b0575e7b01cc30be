// NavigationController: a stack of controllers of which only the top one is shown, its view
// filling the navigation controller's own. It owns the stack; each member points back weakly.
// Pushes and pops send the appearance callbacks only while the navigation controller is on
// screen: will-disappear of the leaving top, will-appear of the arriving one, then the two
// did-callbacks in the same order.
#pragma once

#include <memory>
#include <vector>

#include "ui/ViewController.h"

namespace plat::ui {

class NavigationController : public ViewController {
 public:
  // Use make: the root must learn its navigation controller, which needs a shared pointer.
  NavigationController() = default;
  [[nodiscard]] static std::shared_ptr<NavigationController> make(std::shared_ptr<ViewController> root);

  void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
  // The popped controller; null when only the root is left.
  std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
  // The controllers taken off above `controller`, bottom first; empty when it is not on the
  // stack or already on top.
  std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController& controller,
                                                                    bool animated);
  std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);

  // Bottom first.
  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const noexcept { return stack_; }
  [[nodiscard]] std::shared_ptr<ViewController> topViewController() const;

 protected:
  void loadView() override;
  [[nodiscard]] std::shared_ptr<ViewController> appearanceChild() const override { return topViewController(); }

 private:
  // Swaps the shown view from `leaving` (may be null) to the present top.
  void showTop(const std::shared_ptr<ViewController>& leaving, bool animated);

  std::vector<std::shared_ptr<ViewController>> stack_;
};

}  // namespace plat::ui
