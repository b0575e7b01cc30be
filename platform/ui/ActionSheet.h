// ActionSheet: a column of choices rising from the bottom of a view. Indexes run destructive
// first, then the others in order, cancel last. A tapped button tells the delegate, then the
// sheet goes away.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/View.h"

namespace plat::ui {

class ActionSheetDelegate;

class ActionSheet : public View {
  // Only make() builds sheets: the buttons' actions need the sheet shared.
  struct Token {};

 public:
  static constexpr std::int64_t kNoButton = -1;

  [[nodiscard]] static std::shared_ptr<ActionSheet> make(std::optional<std::string> title,
                                                         std::weak_ptr<ActionSheetDelegate> delegate,
                                                         std::optional<std::string> cancelTitle,
                                                         std::optional<std::string> destructiveTitle,
                                                         const std::vector<std::string>& otherTitles);
  ActionSheet(std::optional<std::string> title, std::weak_ptr<ActionSheetDelegate> delegate, Token token);

  [[nodiscard]] const std::optional<std::string>& title() const noexcept { return title_; }
  [[nodiscard]] std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }

  [[nodiscard]] std::int64_t numberOfButtons() const noexcept;
  [[nodiscard]] std::string buttonTitleAtIndex(std::int64_t index) const;
  [[nodiscard]] std::int64_t cancelButtonIndex() const noexcept { return cancelIndex_; }
  [[nodiscard]] std::int64_t destructiveButtonIndex() const noexcept { return destructiveIndex_; }
  // Null when out of range.
  [[nodiscard]] std::shared_ptr<Button> buttonAtIndex(std::int64_t index) const;

  // The view the sheet was shown in; null once it is gone.
  [[nodiscard]] std::shared_ptr<View> host() const { return superview(); }
  [[nodiscard]] bool isVisible() const noexcept { return shown_; }
  void showInView(View& view);
  void dismissWithClickedButtonIndex(std::int64_t index, bool animated);

  void layoutSubviews() override;

 private:
  void buttonTapped(std::int64_t index);

  std::optional<std::string> title_;
  std::weak_ptr<ActionSheetDelegate> delegate_;
  std::vector<std::shared_ptr<Button>> buttons_;
  std::int64_t cancelIndex_ = kNoButton;
  std::int64_t destructiveIndex_ = kNoButton;
  bool shown_ = false;
};

}  // namespace plat::ui
