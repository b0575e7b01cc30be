#include "ui/KeyboardAvoidingScrollView.h"

#include <algorithm>

#include "ui/Keyboard.h"
#include "ui/TextInput.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

// The view's bounds on the screen: its root (a window) is placed there by its own frame.
Rect onScreen(const View& view) {
  const Rect inRoot = view.frameInRoot();
  const auto root = view.root();
  const Point shift{root->frame().minX() - root->bounds().minX(), root->frame().minY() - root->bounds().minY()};
  return {{inRoot.minX() + shift.x, inRoot.minY() + shift.y}, inRoot.size};
}

}  // namespace

std::shared_ptr<KeyboardAvoidingScrollView> KeyboardAvoidingScrollView::make(Rect frame) {
  return makeScrolling<KeyboardAvoidingScrollView>(frame);
}

KeyboardAvoidingScrollView::KeyboardAvoidingScrollView(Rect frame, Token token) : ScrollView(frame, token) {
  // The observers go with the view, so the callbacks never outlive it.
  auto& center = NotificationCenter::defaultCenter();
  observers_.push_back(center.addObserver(Keyboard::kWillShowNotification,
                                          [this](const Notification& n) { keyboardWillShow(n); }));
  observers_.push_back(center.addObserver(Keyboard::kWillHideNotification,
                                          [this](const Notification& n) { keyboardWillHide(n); }));
}

void KeyboardAvoidingScrollView::keyboardWillShow(const Notification& notification) {
  // Off screen, the keyboard covers nothing of it.
  if (!window()) return;
  const double covered = coveredHeight(Keyboard::frameEnd(notification));
  // A keyboard already up that changes height keeps the insets from before it came up.
  if (!resting_) resting_ = Resting{contentInset(), scrollIndicatorInsets()};
  const auto responder = responderInside();
  animateWithDuration(Keyboard::animationDuration(notification), [&] {
    EdgeInsets content = resting_->content;
    content.bottom = covered;
    setContentInset(content);
    EdgeInsets indicators = resting_->indicators;
    indicators.bottom = covered;
    setScrollIndicatorInsets(indicators);
    if (!responder) return;
    // What must show is the input with its margins and, below that, the covered part.
    const Rect input = responder->convertRect(responder->bounds(), this);
    scrollRectToVisible({{input.minX(), input.minY() - kResponderMargin},
                         {input.width(), input.height() + 2 * kResponderMargin + covered}},
                        false);
  });
}

void KeyboardAvoidingScrollView::keyboardWillHide(const Notification& notification) {
  if (!resting_) return;
  const Resting resting = *resting_;
  resting_.reset();
  animateWithDuration(Keyboard::animationDuration(notification), [&] {
    setContentInset(resting.content);
    setScrollIndicatorInsets(resting.indicators);
    // Content scrolled into the space the keyboard took comes back, not left over a blank.
    const Point most = maximumContentOffset();
    const Point offset = contentOffset();
    setContentOffset({std::min(offset.x, most.x), std::min(offset.y, most.y)});
  });
}

double KeyboardAvoidingScrollView::coveredHeight(Rect keyboard) const {
  return onScreen(*this).intersection(keyboard).height();
}

std::shared_ptr<View> KeyboardAvoidingScrollView::responderInside() const {
  const auto host = window();
  auto responder = host ? host->firstResponder() : nullptr;
  return responder && responder->isDescendantOf(*this) ? responder : nullptr;
}

void KeyboardAvoidingScrollView::contentTapped(Point) {
  (void)endEditing(true);
  NotificationCenter::defaultCenter().post(kHidePopViewNotification, this);
}

bool KeyboardAvoidingScrollView::keepsTouches(const View& view) const {
  return ScrollView::keepsTouches(view) || dynamic_cast<const TextInput*>(&view) != nullptr;
}

}  // namespace plat::ui
