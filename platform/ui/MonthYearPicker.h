// MonthYearPicker: a month wheel and a year wheel under a bar with Cancel and Done, for choosing
// a month. It opens on the current month and slides up from below its superview's bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/MonthYearPickerDelegate.h"
#include "ui/PickerView.h"
#include "ui/View.h"

namespace plat::ui {

class MonthYearPicker : public View, public PickerViewDataSource, public PickerViewDelegate {
  // Only make() builds pickers: the wheels and buttons need the picker shared.
  struct Token {};

 public:
  static constexpr std::int64_t kMonthComponent = 0;
  static constexpr std::int64_t kYearComponent = 1;
  static constexpr int kDefaultFirstYear = 1970;
  static constexpr int kDefaultLastYear = 2099;
  static constexpr double kBarHeight = 44;
  static constexpr double kSlideDuration = 0.3;
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kCancelTitle = "取消";

  [[nodiscard]] static std::shared_ptr<MonthYearPicker> make(Rect frame);
  MonthYearPicker(Rect frame, Token token);

  [[nodiscard]] std::shared_ptr<MonthYearPickerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MonthYearPickerDelegate> delegate) { delegate_ = std::move(delegate); }

  // The years the wheel offers, both included. False, with nothing changed, when `first` comes
  // after `last`; a selected year outside the new range moves to its nearest end.
  [[nodiscard]] bool setYearRange(int first, int last);
  [[nodiscard]] int firstYear() const noexcept { return firstYear_; }
  [[nodiscard]] int lastYear() const noexcept { return lastYear_; }

  // What the wheels show: a month from 1 to 12 and a year within the range.
  [[nodiscard]] int selectedMonth() const noexcept;
  [[nodiscard]] int selectedYear() const noexcept;

  // What a person's spin does: the wheels stop at `month` and `year`. False, with neither wheel
  // moved, when either is not on its wheel.
  [[nodiscard]] bool spinTo(int month, int year);

  // Slides in kSlideDuration until the picker's bottom meets its superview's, or its top sits at
  // the superview's bottom, out of sight. Nothing without a superview.
  void show();
  void hide();
  // Whether any of it is above its superview's bottom.
  [[nodiscard]] bool isShown() const;

  [[nodiscard]] PickerView& wheels() const noexcept { return *wheels_; }
  [[nodiscard]] Button& doneButton() const noexcept { return *done_; }
  [[nodiscard]] Button& cancelButton() const noexcept { return *cancel_; }

 private:
  std::int64_t numberOfComponents(PickerView& picker) override;
  std::int64_t numberOfRows(PickerView& picker, std::int64_t component) override;
  std::string titleForRow(const PickerView& picker, std::int64_t row, std::int64_t component) override;

  void slideTo(double top);
  void selectYear(int year);

  int firstYear_ = kDefaultFirstYear;
  int lastYear_ = kDefaultLastYear;
  std::shared_ptr<View> bar_;
  std::shared_ptr<Button> cancel_;
  std::shared_ptr<Button> done_;
  std::shared_ptr<PickerView> wheels_;
  std::weak_ptr<MonthYearPickerDelegate> delegate_;
};

}  // namespace plat::ui
