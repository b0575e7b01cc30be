/*
 * Loads a controller's view on first use, runs the will/did appearance callbacks as a two-step
 * begin/end transition that a container passes on to its shown child, and handles modal
 * presentation. A presentation goes through presentationHost, so a controller on a navigation
 * stack presents through its navigation controller. The presented view is sized to, and added on
 * top of, the host view's topmost ancestor. The callbacks of both sides bracket that change only
 * when the host has appeared. Dismissal reverses the steps, and completions are posted to the main
 * run loop rather than called.
 */
#include "ui/ViewController.h"

#include <utility>

#include "foundation/RunLoop.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/View.h"

namespace plat::ui {
namespace {

// The window holding `view`, or the top of its tree when it is not on screen yet.
std::shared_ptr<View> topmostAncestor(std::shared_ptr<View> view) {
  while (auto parent = view->superview()) view = std::move(parent);
  // `view` must be non-null, since its superview is asked for before any check.
  return view;
}

// An empty completion is dropped. A set one is posted, so it never runs inside the present or
// dismiss call that scheduled it.
void postCompletion(std::function<void()> completion) {
  if (completion) RunLoop::main().post(std::move(completion));
}

}  // namespace

ViewController::~ViewController() = default;

// viewDidLoad runs only on the call that finds no view. A loadView that never calls setView leaves
// view_ null, so the next call loads again.
std::shared_ptr<View> ViewController::view() {
  if (!view_) {
    loadView();
    viewDidLoad();
  }
  return view_;
}

void ViewController::loadView() { setView(View::make(Screen::main()->bounds())); }

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  // The callbacks may touch the view, as the phone guarantees it is loaded by then.
  (void)view();
  // Kept so that endAppearanceTransition passes the same flag to the did-callback.
  transitionAnimated_ = animated;
  appearance_ = appearing ? Appearance::Appearing : Appearance::Disappearing;
  if (appearing) {
    viewWillAppear(animated);
  } else {
    viewWillDisappear(animated);
  }
  // The child begins after the parent's own will-callback, so the parent hears first.
  if (auto child = appearanceChild()) child->beginAppearanceTransition(appearing, animated);
}

// Does nothing without a pending begin. For example, a second end after begin(true) finds Appeared
// and returns before reaching the child.
void ViewController::endAppearanceTransition() {
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    viewDidAppear(transitionAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(transitionAnimated_);
  } else {
    return;
  }
  if (auto child = appearanceChild()) child->endAppearanceTransition();
}

std::shared_ptr<ViewController> ViewController::presentationHost() {
  if (auto navigation = navigationController()) return navigation;
  return shared_from_this();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  if (presented_) return presented_;
  if (auto navigation = navigationController()) return navigation->presented_;
  return nullptr;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller,
                                           bool animated, std::function<void()> completion) {
  const auto host = presentationHost();
  // The phone refuses a second presentation from one controller and one controller shown twice.
  if (!controller || host->presented_ || controller->presentingViewController()) return;
  host->presented_ = controller;
  controller->presenting_ = host;

  // When the host has not appeared, the view is added with no appearance callbacks on either side.
  const bool visible = host->isAppeared();
  if (visible) {
    host->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
  }
  const auto container = topmostAncestor(host->view());
  const auto shown = controller->view();
  // The frame is set before the view is added, so it fills the container's bounds.
  shown->setFrame(container->bounds());
  container->addSubview(shown);
  // The did-callbacks come after the view is in the tree.
  if (visible) {
    host->endAppearanceTransition();
    controller->endAppearanceTransition();
  }
  postCompletion(std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
  const auto host = presentationHost();
  if (host->presented_) {
    host->dismissPresented(animated, std::move(completion));
  } else if (auto presenting = presentingViewController()) {
    presenting->dismissPresented(animated, std::move(completion));
  }
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
  // Keeps the leaving controller alive through its own callbacks.
  const auto leaving = std::exchange(presented_, nullptr);
  leaving->presenting_.reset();
  const bool visible = leaving->isAppeared();
  if (visible) {
    leaving->beginAppearanceTransition(false, animated);
    beginAppearanceTransition(true, animated);
  }
  leaving->view()->removeFromSuperview();
  if (visible) {
    leaving->endAppearanceTransition();
    endAppearanceTransition();
  }
  postCompletion(std::move(completion));
}

}  // namespace plat::ui
