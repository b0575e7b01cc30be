// Keyboard: the on-screen keyboard of one client (an AppContext singleton). It is up while a text
// input is its window's first responder and shows in a second window over the application's,
// to which screens add keys of their own. Showing and hiding post the phone's notifications,
// each with the end frame and the animation duration in its user info.
#pragma once

#include <memory>

#include "foundation/NotificationCenter.h"
#include "ui/Geometry.h"
#include "ui/TextInputTraits.h"

namespace plat::ui {

class View;
class Window;

class Keyboard {
 public:
  static constexpr double kHeight = 216;
  static constexpr double kAnimationDuration = 0.25;
  static constexpr const char* kWillShowNotification = "UIKeyboardWillShowNotification";
  static constexpr const char* kDidShowNotification = "UIKeyboardDidShowNotification";
  static constexpr const char* kWillHideNotification = "UIKeyboardWillHideNotification";
  static constexpr const char* kDidHideNotification = "UIKeyboardDidHideNotification";
  static constexpr const char* kFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
  static constexpr const char* kAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";

  // The current context's keyboard.
  [[nodiscard]] static std::shared_ptr<Keyboard> shared();

  [[nodiscard]] bool isVisible() const noexcept { return visible_; }
  // The keys the first responder asked for; the default ones while down.
  [[nodiscard]] KeyboardType type() const noexcept { return type_; }
  // In screen coordinates: at the bottom of the screen while up (the keys and the input's
  // accessory view above them), just below it while down.
  [[nodiscard]] Rect frame() const;
  // The window over the application's while the keyboard is up; null while down. It covers the
  // screen, so subviews take screen coordinates, and keeps them from one showing to the next.
  [[nodiscard]] std::shared_ptr<Window> keyboardWindow() const;

  // Up for a text input, down for anything else or nothing. Views call it after each change of
  // first responder.
  void follow(const View* firstResponder);

  // The will-show and will-hide notifications alone, as a keyboard of `height` would post them,
  // for screens tested against other keyboards (one with a candidate bar).
  void postWillShow(double height, double duration) const;
  void postWillHide(double duration) const;

  // What the notifications carry.
  [[nodiscard]] static Rect frameEnd(const Notification& notification);
  [[nodiscard]] static double animationDuration(const Notification& notification);

 private:
  void show(KeyboardType type, const std::shared_ptr<View>& accessory);
  void hide();
  [[nodiscard]] Rect frameFor(double height, bool up) const;
  void post(const char* name, Rect frame, double duration) const;

  bool visible_ = false;
  KeyboardType type_ = KeyboardType::defaultType;
  double height_ = kHeight;
  std::shared_ptr<Window> window_;
  std::shared_ptr<View> keys_;
  std::shared_ptr<View> accessory_;
};

}  // namespace plat::ui
