/*
 * Keeps a stack of view controllers whose top fills the navigation controller's view. Push and the
 * pops change the stack and each member's navigation back-pointer, then showTop swaps the top's
 * view in. Only while the navigation controller has appeared does showTop wrap that swap in
 * appearance transitions for the leaving and arriving controllers. The root is never popped: a pop
 * with one controller left, or aimed at the current top, does nothing.
 */
#include "ui/NavigationController.h"

#include <algorithm>
#include <iterator>

#include "ui/View.h"

namespace plat::ui {

std::shared_ptr<NavigationController> NavigationController::make(std::shared_ptr<ViewController> root) {
  auto navigation = std::make_shared<NavigationController>();
  // The root is pushed after make_shared, since pushViewController needs shared_from_this; a null
  // root leaves the stack empty.
  navigation->pushViewController(root, false);
  return navigation;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

void NavigationController::loadView() {
  ViewController::loadView();
  // Controllers pushed before the view loaded get their top view installed now, with nothing
  // leaving.
  if (!stack_.empty()) showTop(nullptr, false);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
  // A controller lives on one stack at a time.
  if (!controller || controller->navigationController()) return;
  auto leaving = topViewController();
  // Set before showTop, so the arriving controller already knows its navigation controller during
  // its appearance calls.
  controller->navigationController_ = std::static_pointer_cast<NavigationController>(shared_from_this());
  stack_.push_back(controller);
  showTop(leaving, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
  // A one-controller stack keeps its root and returns null.
  if (stack_.size() < 2) return nullptr;
  auto leaving = stack_.back();
  stack_.pop_back();
  leaving->navigationController_.reset();
  showTop(leaving, animated);
  return leaving;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const ViewController& controller, bool animated) {
  const auto found = std::find_if(stack_.begin(), stack_.end(),
                                  [&](const auto& member) { return member.get() == &controller; });
  // A controller not on the stack, or already at its top, pops nothing and gives an empty result.
  if (found == stack_.end() || std::next(found) == stack_.end()) return {};
  // Copied in stack order before the erase, so the last element is the old top.
  std::vector<std::shared_ptr<ViewController>> popped(std::next(found), stack_.end());
  stack_.erase(std::next(found), stack_.end());
  for (const auto& member : popped) member->navigationController_.reset();
  // Only the leaving top was on screen, so only it hears about the change.
  showTop(popped.back(), animated);
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated) {
  if (stack_.empty()) return {};
  return popToViewController(*stack_.front(), animated);
}

void NavigationController::showTop(const std::shared_ptr<ViewController>& leaving, bool animated) {
  const auto arriving = topViewController();
  const bool visible = isAppeared();
  // Begin calls go before the view swap and end calls after it, so each controller's appearance
  // change brackets the swap.
  if (visible) {
    if (leaving) leaving->beginAppearanceTransition(false, animated);
    arriving->beginAppearanceTransition(true, animated);
  }
  if (isViewLoaded()) {
    const auto container = view();
    // A leaving controller whose view never loaded has nothing to remove.
    if (leaving && leaving->isViewLoaded()) leaving->view()->removeFromSuperview();
    const auto shown = arriving->view();
    // The arriving view takes the container's whole bounds.
    shown->setFrame(container->bounds());
    container->addSubview(shown);
  }
  if (visible) {
    if (leaving) leaving->endAppearanceTransition();
    arriving->endAppearanceTransition();
  }
}

}  // namespace plat::ui
