// AlertView: a modal box with a title, a message and a column of buttons. The cancel button, when
// given, is index 0 and the others follow in order. show() puts it in the key window and on the
// context's list of shown alerts; a tapped button tells the delegate, then dismisses the alert.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/View.h"

namespace plat::ui {

class AlertViewDelegate;

class AlertView : public View {
  // Only make() builds alerts: the buttons' actions need the alert shared.
  struct Token {};

 public:
  static constexpr std::int64_t kNoButton = -1;
  static constexpr double kWidth = 270;

  [[nodiscard]] static std::shared_ptr<AlertView> make(std::string title, std::string message,
                                                       std::weak_ptr<AlertViewDelegate> delegate,
                                                       std::optional<std::string> cancelTitle,
                                                       const std::vector<std::string>& otherTitles);
  AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate, Token token);

  [[nodiscard]] const std::string& title() const noexcept { return titleLabel_->text(); }
  [[nodiscard]] const std::string& message() const noexcept { return messageLabel_->text(); }
  [[nodiscard]] std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

  [[nodiscard]] std::int64_t numberOfButtons() const noexcept;
  [[nodiscard]] std::string buttonTitleAtIndex(std::int64_t index) const;
  // kNoButton when there is no cancel button.
  [[nodiscard]] std::int64_t cancelButtonIndex() const noexcept { return hasCancel_ ? 0 : kNoButton; }
  [[nodiscard]] std::int64_t firstOtherButtonIndex() const noexcept;
  // The button drawing an index; null when out of range.
  [[nodiscard]] std::shared_ptr<Button> buttonAtIndex(std::int64_t index) const;

  [[nodiscard]] bool isVisible() const noexcept { return shown_; }
  void show();
  // Tells the delegate it will and did dismiss, but not of a click, as the phone does.
  void dismissWithClickedButtonIndex(std::int64_t index, bool animated);

  void layoutSubviews() override;

 private:
  void buttonTapped(std::int64_t index);

  std::weak_ptr<AlertViewDelegate> delegate_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Label> messageLabel_;
  std::vector<std::shared_ptr<Button>> buttons_;
  bool hasCancel_ = false;
  bool shown_ = false;
};

}  // namespace plat::ui
