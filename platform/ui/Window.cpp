/*
 * Hosts the root controller's view, sized to the window's bounds. Once makeKeyAndVisible has set
 * the visible flag, root changes are bracketed with appearance callbacks. Before that, a root is
 * only added as a subview and gets its appear callbacks when the window is first shown. The main
 * screen holds key status.
 */
#include "ui/Window.h"

#include <utility>

#include "ui/Screen.h"
#include "ui/ViewController.h"

namespace plat::ui {

std::shared_ptr<Window> Window::make(Rect frame) { return std::make_shared<Window>(frame); }

Window::Window(Rect frame) : View(frame) {}

std::shared_ptr<Window> Window::keyWindow() { return Screen::main()->keyWindow(); }

bool Window::isKeyWindow() const { return Screen::main()->keyWindow().get() == this; }

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  // Setting the same controller again does nothing, so no callbacks repeat.
  if (controller == root_) return;
  const auto leaving = std::exchange(root_, std::move(controller));
  if (visible_) {
    if (leaving) leaving->beginAppearanceTransition(false, false);
    if (root_) root_->beginAppearanceTransition(true, false);
  }
  if (leaving && leaving->isViewLoaded()) leaving->view()->removeFromSuperview();
  if (root_) {
    const auto shown = root_->view();
    shown->setFrame(bounds());
    addSubview(shown);
  }
  if (visible_) {
    if (leaving) leaving->endAppearanceTransition();
    if (root_) root_->endAppearanceTransition();
  }
}

void Window::makeKeyAndVisible() {
  Screen::main()->makeKey(std::static_pointer_cast<Window>(shared_from_this()));
  setHidden(false);
  // A second call only makes the window key and unhidden again; the root appears once.
  if (visible_) return;
  visible_ = true;
  if (root_) {
    root_->beginAppearanceTransition(true, false);
    root_->endAppearanceTransition();
  }
}

}  // namespace plat::ui
