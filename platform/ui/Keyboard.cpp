/*
 * Keeps one keyboard window per context, built on the first show with a view for the keys, and
 * moves it up or down as the first responder changes. show takes the fixed key height plus the
 * accessory's height, puts the accessory just above the keys, and posts will-show and did-show
 * only when the keyboard was down or its height changed. hide posts will-hide before clearing its
 * state and did-hide after. Each notification carries the end frame as an x, y, width and height
 * object, which frameEnd reads back.
 */
#include "ui/Keyboard.h"

#include "foundation/AppContext.h"
#include "ui/Screen.h"
#include "ui/TextInput.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

constexpr Color kKeysColor = Color::fromRGB255(209, 212, 217);

}  // namespace

std::shared_ptr<Keyboard> Keyboard::shared() { return AppContext::current().singleton<Keyboard>(); }

Rect Keyboard::frame() const { return frameFor(height_, visible_); }

Rect Keyboard::frameFor(double height, bool up) const {
  const Rect screen = Screen::main()->bounds();
  // Example: on a 480-point-high screen, height 216 gives y 264 while up and y 480, just below the
  // bottom, while down.
  return {{0, up ? screen.maxY() - height : screen.maxY()}, {screen.width(), height}};
}

std::shared_ptr<Window> Keyboard::keyboardWindow() const { return visible_ ? window_ : nullptr; }

void Keyboard::follow(const View* firstResponder) {
  const auto* input = dynamic_cast<const TextInput*>(firstResponder);
  if (input) {
    show(input->keyboardType(), input->inputAccessoryView());
  } else if (visible_) {
    hide();
  }
}

void Keyboard::show(KeyboardType type, const std::shared_ptr<View>& accessory) {
  type_ = type;
  // Example: a 44-point accessory makes the height 260.
  const double height = kHeight + (accessory ? accessory->frame().height() : 0);
  // Worked out before any state changes, so it compares against the previous showing.
  const bool moves = !visible_ || height != height_;
  if (accessory_ != accessory) {
    if (accessory_) accessory_->removeFromSuperview();
    accessory_ = accessory;
  }
  height_ = height;
  if (!window_) {
    window_ = Window::make(Screen::main()->bounds());
    keys_ = View::make({});
    keys_->setBackgroundColor(kKeysColor);
    window_->addSubview(keys_);
  }
  window_->setFrame(Screen::main()->bounds());
  const Rect keys = frameFor(kHeight, true);
  keys_->setFrame(keys);
  if (accessory_) {
    // The accessory keeps its own height, takes the keys' width, and sits directly above them.
    accessory_->setFrame({{0, keys.minY() - accessory_->frame().height()}, {keys.width(), accessory_->frame().height()}});
    window_->addSubview(accessory_);
  }
  visible_ = true;
  window_->setHidden(false);
  // Switching between inputs whose keyboards match moves nothing, so nothing is posted.
  if (!moves) return;
  postWillShow(height_, kAnimationDuration);
  post(kDidShowNotification, frame(), kAnimationDuration);
}

void Keyboard::hide() {
  // Posted before the state is cleared, so it still describes the keyboard that is up.
  postWillHide(kAnimationDuration);
  visible_ = false;
  type_ = KeyboardType::defaultType;
  // window_ exists here: hide runs only while visible_, which show sets after creating the window.
  window_->setHidden(true);
  if (accessory_) accessory_->removeFromSuperview();
  accessory_.reset();
  post(kDidHideNotification, frame(), kAnimationDuration);
}

void Keyboard::postWillShow(double height, double duration) const {
  post(kWillShowNotification, frameFor(height, true), duration);
}

void Keyboard::postWillHide(double duration) const {
  post(kWillHideNotification, frameFor(height_, false), duration);
}

void Keyboard::post(const char* name, Rect frame, double duration) const {
  nlohmann::ordered_json info;
  info[kFrameEndUserInfoKey] = {
      {"x", frame.minX()}, {"y", frame.minY()}, {"width", frame.width()}, {"height", frame.height()}};
  info[kAnimationDurationUserInfoKey] = duration;
  // From no particular sender, as the phone posts them.
  NotificationCenter::defaultCenter().post(name, nullptr, std::move(info));
}

Rect Keyboard::frameEnd(const Notification& notification) {
  // Missing fields read as 0, so a notification without the key gives an empty rect at the origin.
  const auto& frame = notification.userInfo.value(kFrameEndUserInfoKey, nlohmann::ordered_json::object());
  return {{frame.value("x", 0.0), frame.value("y", 0.0)}, {frame.value("width", 0.0), frame.value("height", 0.0)}};
}

double Keyboard::animationDuration(const Notification& notification) {
  return notification.userInfo.value(kAnimationDurationUserInfoKey, 0.0);
}

}  // namespace plat::ui
