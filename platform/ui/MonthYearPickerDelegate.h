// MonthYearPickerDelegate: how the month picker tells its owner the month and year the person
// chose with Done, or that they cancelled. The owner hides the picker.
#pragma once

namespace plat::ui {

class MonthYearPicker;

class MonthYearPickerDelegate {
 public:
  virtual ~MonthYearPickerDelegate() = default;
  // `month` runs from 1 to 12.
  virtual void pickerDidPressDoneWithMonth(MonthYearPicker& picker, int month, int year) = 0;
  virtual void pickerDidPressCancel(MonthYearPicker& picker) = 0;
};

}  // namespace plat::ui
