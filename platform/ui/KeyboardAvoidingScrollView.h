// KeyboardAvoidingScrollView: a scroll view whose content stays reachable above the keyboard
// (its bottom insets grow by the part the keyboard covers, and the input being edited is
// scrolled into view), and where a tap on the content ends editing and closes pop-ups.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "ui/EdgeInsets.h"
#include "ui/ScrollView.h"

namespace plat::ui {

class KeyboardAvoidingScrollView : public ScrollView {
 public:
  // Posted, with the view as object, when a tap on the content ended editing.
  static constexpr const char* kHidePopViewNotification = "hidePopView";
  // Space kept above and below the input scrolled into view.
  static constexpr double kResponderMargin = 10;

  [[nodiscard]] static std::shared_ptr<KeyboardAvoidingScrollView> make(Rect frame);
  KeyboardAvoidingScrollView(Rect frame, Token token);

 protected:
  void contentTapped(Point point) override;
  // Text inputs keep their touches as controls do.
  [[nodiscard]] bool keepsTouches(const View& view) const override;

 private:
  void keyboardWillShow(const Notification& notification);
  void keyboardWillHide(const Notification& notification);
  // How much of the view, from its bottom, the keyboard at `keyboard` (screen coordinates) covers.
  [[nodiscard]] double coveredHeight(Rect keyboard) const;
  // The first responder when it is inside this view.
  [[nodiscard]] std::shared_ptr<View> responderInside() const;

  // The insets from before the keyboard came up, while it is up.
  struct Resting {
    EdgeInsets content;
    EdgeInsets indicators;
  };
  std::optional<Resting> resting_;
  std::vector<NotificationCenter::Observer> observers_;
};

}  // namespace plat::ui
