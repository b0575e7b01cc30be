// DatePicker: the wheels a person spins to choose a date, or a date and a time. A spin reports
// valueChanged to the targets; setting the date from code does not, as on the phone.
#pragma once

#include <string>

#include "ui/Control.h"

namespace plat::ui {

enum class DatePickerMode { dateAndTime, date };

class DatePicker : public Control {
 public:
  explicit DatePicker(Rect frame);

  [[nodiscard]] DatePickerMode mode() const noexcept { return mode_; }
  void setMode(DatePickerMode mode) noexcept { mode_ = mode; }
  // The language of the wheels' names, such as "zh_CN"; kept, but the wheels draw in Chinese.
  [[nodiscard]] const std::string& locale() const noexcept { return locale_; }
  void setLocale(std::string locale) { locale_ = std::move(locale); }
  // Seconds since 1970 UTC.
  [[nodiscard]] double date() const noexcept { return date_; }
  // The wheels turn at once whether animated or not: nothing here draws in between.
  void setDate(double date, bool animated);

  // What a person's spin does: the wheels stop at `date` and the targets hear valueChanged.
  void spinTo(double date);

  void drawRect(Rect rect, DrawContext& context) const override;

 private:
  DatePickerMode mode_ = DatePickerMode::dateAndTime;
  std::string locale_;
  double date_;
};

}  // namespace plat::ui
