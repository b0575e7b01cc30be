// Window: the top view of the tree a client shows. It hosts its root controller's view and
// sends that controller the appearance callbacks once the window is visible; the screen keeps
// the key window. Transitions a screen asks for are recorded, not played.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ui/Transition.h"
#include "ui/View.h"

namespace plat::ui {

class ViewController;

class Window : public View {
 public:
  [[nodiscard]] static std::shared_ptr<Window> make(Rect frame);
  explicit Window(Rect frame);

  // The current context's key window; null before any makeKeyAndVisible.
  [[nodiscard]] static std::shared_ptr<Window> keyWindow();

  [[nodiscard]] std::shared_ptr<ViewController> rootViewController() const { return root_; }
  // Replaces the shown view; while visible the old root gets the disappear callbacks and the new
  // one the appear callbacks, interleaved as on a navigation stack.
  void setRootViewController(std::shared_ptr<ViewController> controller);
  // Shows the window, which then makes its root appear.
  void makeKeyAndVisible();
  bool isKeyWindow() const;

  // The view taking typed text, if any; see View::becomeFirstResponder.
  [[nodiscard]] std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }

  void addTransition(Transition transition) { transitions_.push_back(transition); }
  // Oldest first.
  const std::vector<Transition>& transitions() const noexcept { return transitions_; }

 private:
  friend class View;
  void setFirstResponder(std::weak_ptr<View> responder) { firstResponder_ = std::move(responder); }

  std::shared_ptr<ViewController> root_;
  bool visible_ = false;
  std::vector<Transition> transitions_;
  std::weak_ptr<View> firstResponder_;
};

}  // namespace plat::ui
