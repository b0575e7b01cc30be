/*
 * Builds the month-and-year picker: make creates the shared picker, makes it its wheel view's data
 * source and delegate, selects the current month and a clamped current year, and wires Done and
 * Cancel to the delegate. The month wheel's rows 0 to 11 stand for months 1 to 12, and a year
 * wheel row is the year minus firstYear_. show and hide animate the frame's top against the
 * superview's bottom, and isShown compares the same two edges.
 */
#include "ui/MonthYearPicker.h"

#include <algorithm>

#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/RunLoop.h"

namespace plat::ui {
namespace {

constexpr double kButtonWidth = 64;
constexpr Color kBarColor = Color::fromRGB255(244, 244, 246);
constexpr Color kButtonTitleColor = Color::fromRGB255(0, 122, 255);

std::shared_ptr<Button> makeBarButton(Rect frame, const char* title) {
  auto button = Button::make(frame);
  button->setTitle(title, kControlStateNormal);
  button->setTitleColor(kButtonTitleColor, kControlStateNormal);
  button->titleLabel().setFont(Font::system(16));
  return button;
}

}  // namespace

std::shared_ptr<MonthYearPicker> MonthYearPicker::make(Rect frame) {
  auto picker = std::make_shared<MonthYearPicker>(frame, Token{});
  picker->addSubview(picker->wheels_);
  picker->addSubview(picker->bar_);
  picker->bar_->addSubview(picker->cancel_);
  picker->bar_->addSubview(picker->done_);
  picker->wheels_->setDataSource(picker);
  picker->wheels_->setDelegate(picker);
  // Opens on the current month, told to nobody.
  const double now = RunLoop::main().clock().now();
  // Month rows start at zero: month 3 is row 2.
  picker->wheels_->selectRow(gregorianMonth(now, deviceTimeZone()) - 1, kMonthComponent, false);
  // A clock outside the range lands on its nearest end, so a current year past 2099 selects 2099.
  picker->selectYear(std::clamp(gregorianYear(now, deviceTimeZone()), picker->firstYear_, picker->lastYear_));

  // Captured weakly so the handlers do not own the picker; once it is gone a tap does nothing.
  const std::weak_ptr<MonthYearPicker> weak = picker;
  (void)picker->done_->addTarget(
      [weak](Control&) {
        const auto self = weak.lock();
        if (const auto listener = self ? self->delegate() : nullptr) {
          listener->pickerDidPressDoneWithMonth(*self, self->selectedMonth(), self->selectedYear());
        }
      },
      kControlEventTouchUpInside);
  (void)picker->cancel_->addTarget(
      [weak](Control&) {
        const auto self = weak.lock();
        if (const auto listener = self ? self->delegate() : nullptr) listener->pickerDidPressCancel(*self);
      },
      kControlEventTouchUpInside);
  return picker;
}

// Done sits flush right: a 320-wide frame puts it at x 256. The wheels take the height under the
// bar, never below zero.
MonthYearPicker::MonthYearPicker(Rect frame, Token)
    : View(frame),
      bar_(View::make({{0, 0}, {frame.width(), kBarHeight}})),
      cancel_(makeBarButton({{0, 0}, {kButtonWidth, kBarHeight}}, kCancelTitle)),
      done_(makeBarButton({{frame.width() - kButtonWidth, 0}, {kButtonWidth, kBarHeight}}, kDoneTitle)),
      wheels_(std::make_shared<PickerView>(
          Rect{{0, kBarHeight}, {frame.width(), std::max(0.0, frame.height() - kBarHeight)}})) {
  setBackgroundColor(Color::white());
  bar_->setBackgroundColor(kBarColor);
  bar_->setAutoresizingMask(kAutoresizingFlexibleWidth);
  done_->setAutoresizingMask(kAutoresizingFlexibleLeftMargin);
  wheels_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
}

bool MonthYearPicker::setYearRange(int first, int last) {
  if (first > last) return false;
  // Read before the range changes, because selectedYear is computed from firstYear_. With 2000
  // selected and a new range of 2010 to 2020, the wheel reloads and 2010 is chosen.
  const int year = selectedYear();
  firstYear_ = first;
  lastYear_ = last;
  // Reloaded first so the year wheel's row count matches the new range before a row is selected in
  // it.
  wheels_->reloadAllComponents();
  selectYear(std::clamp(year, first, last));
  return true;
}

int MonthYearPicker::selectedMonth() const noexcept {
  return static_cast<int>(wheels_->selectedRowInComponent(kMonthComponent)) + 1;
}

int MonthYearPicker::selectedYear() const noexcept {
  // With firstYear_ 1970, row 54 gives 2024.
  return firstYear_ + static_cast<int>(wheels_->selectedRowInComponent(kYearComponent));
}

bool MonthYearPicker::spinTo(int month, int year) {
  if (month < 1 || month > 12 || year < firstYear_ || year > lastYear_) return false;
  // Both values are checked first, so neither spin is asked for a row off its wheel.
  return wheels_->spin(kMonthComponent, month - 1) && wheels_->spin(kYearComponent, year - firstYear_);
}

void MonthYearPicker::selectYear(int year) { wheels_->selectRow(year - firstYear_, kYearComponent, false); }

void MonthYearPicker::show() {
  // With a superview 480 tall and a picker 260 tall, the top slides to 220.
  if (const auto parent = superview()) slideTo(parent->bounds().maxY() - frame().height());
}

void MonthYearPicker::hide() {
  if (const auto parent = superview()) slideTo(parent->bounds().maxY());
}

bool MonthYearPicker::isShown() const {
  const auto parent = superview();
  // Hidden exactly when its top is at or below the superview's bottom, which is where hide leaves
  // it.
  return parent && frame().minY() < parent->bounds().maxY();
}

void MonthYearPicker::slideTo(double top) {
  // Only the top changes; x and size are kept.
  animateWithDuration(kSlideDuration, [this, top] { setFrame({{frame().minX(), top}, frame().size}); });
}

std::int64_t MonthYearPicker::numberOfComponents(PickerView&) { return 2; }

std::int64_t MonthYearPicker::numberOfRows(PickerView&, std::int64_t component) {
  // The default range 1970 to 2099 gives 130 rows.
  return component == kMonthComponent ? 12 : lastYear_ - firstYear_ + 1;
}

std::string MonthYearPicker::titleForRow(const PickerView&, std::int64_t row, std::int64_t component) {
  if (component == kMonthComponent) return std::to_string(row + 1) + "月";
  return std::to_string(firstYear_ + row) + "年";
}

}  // namespace plat::ui
